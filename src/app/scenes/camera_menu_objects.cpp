#include "app/scenes/camera_menu_objects.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/audio_listener.h"
#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_camera.h"
#include "platform/web/layout_rect.h"
#include "platform/web/web_view.h"
#include "shell/camera_menu/menu_fixed_controller.h"
#include "shell/capture/camera_focus_manager.h"
#include "shell/capture/countdown_animation.h"
#include "shell/capture/set_count_down.h"
#include "shell/capture/torch_components.h"
#include "shell/capture/video_natrec_controller.h"

namespace orvella {

namespace {

// Sounds of the menu: what the journal names when they play.
std::shared_ptr<const AudioClip> Sound(const char* name, double seconds) {
  return std::make_shared<const AudioClip>(AudioClip{name, seconds});
}

class Builder {
 public:
  explicit Builder(Scene& scene) : scene_(scene) {}

  SceneObject* Object(const char* name, SceneObject* parent, Vec3 at = {}) {
    SceneObject& object = scene_.CreateObject(name, parent);
    object.transform().SetLocalPosition(at);
    return &object;
  }
  SceneObject* Hidden(const char* name, SceneObject* parent, Vec3 at = {}) {
    SceneObject* object = Object(name, parent, at);
    object->SetActiveFlag(false);
    return object;
  }
  SceneObject* ButtonObject(const char* name, SceneObject* parent, Vec3 at = {}) {
    SceneObject* object = Object(name, parent, at);
    object->Add<Button>();
    return object;
  }
  // A hidden 3-second countdown that ends in `End`.
  template <class End>
  SceneObject* Countdown(const char* name) {
    SceneObject* object = Hidden(name, nullptr);
    object->Add<End>();
    object->Add<CountdownAnimation>().digits = &object->Add<Label>("3");
    return object;
  }

 private:
  Scene& scene_;
};

void AddMenuLayer(Builder& b, MenuFixedController& menu) {
  SceneObject* layer = b.Object("myMenus", nullptr);
  menu.myMenus = layer;
  menu.myMainMenuButtonUP = b.ButtonObject("myMainMenuButtonUP", layer, {-440, 860, 0});
  menu.myGoPlacementButtonDOWN = b.ButtonObject("myGoPlacementButtonDOWN", layer, {-300, -860, 0});
  menu.myCameraMenuButtonDOWN = b.ButtonObject("myCameraMenuButtonDOWN", layer, {0, -860, 0});
  menu.myFlashLightButton = b.ButtonObject("FlashButton", layer, {300, -860, 0});
  menu.MyFlashLightOn = b.Object("MyFlashLightOn", menu.myFlashLightButton);
  menu.MyFlashLightOff = b.Object("MyFlashLightOff", menu.myFlashLightButton);
  menu.myFlashLightButtonOFF = b.ButtonObject("myFlashLightButtonOFF", layer, {300, -860, 0});
  menu.myVideoRECButton = b.ButtonObject("myVideoRECButton", layer, {0, -700, 0});
  menu.myVideoRECOffButton = b.ButtonObject("myVideoRECOffButton", layer, {0, -700, 0});
  menu.myCloseMenuHiddenButton = b.ButtonObject("myCloseMenuHiddenButton", layer);
  menu.myCloseCameraMenuHiddenButton = b.ButtonObject("myCloseCameraMenuHiddenButton", layer);
  menu.myMenuCameraSliderObject = b.Object("myMenuCameraSliderObject", layer, {-4, 450, 0});
  menu.myMenuCameraVideoSliderObject = b.Object("myMenuCameraVideoSliderObject", layer, {-4, 2400, 0});

  SceneObject* slider = b.Object("myMainMenuSliderObject", layer, {-300, -114, 0});
  menu.myMainMenuSliderObject = slider;
  menu.myHomeButtonSlider = b.ButtonObject("myHomeButtonSlider", slider, {0, 300, 0});
  menu.myMarkerButton = b.ButtonObject("myMarkerButton", slider, {0, 200, 0});
  menu.myIstruzioniButton = b.ButtonObject("myIstruzioniButton", slider, {0, 100, 0});
  menu.myInfoButton = b.ButtonObject("myInfoButton", slider, {0, 0, 0});
  menu.myPrivacyButton = b.ButtonObject("myPrivacyButton", slider, {0, -100, 0});
  menu.myResetAppButton = b.ButtonObject("myResetAppButton", slider, {0, -200, 0});
  menu.myCloseMenuButton = b.ButtonObject("myCloseMenuButton", slider, {0, -300, 0});
  menu.myClosePageControlButton = b.ButtonObject("myClosePageControlButton", slider, {0, -400, 0});
  menu.myClosePageControlToggle = &b.Object("myClosePageControlToggle", slider, {-100, -400, 0})->Add<Toggle>();
  menu.rectMenu = &b.Object("rectMenu", layer)->Add<LayoutRect>();
}

void AddOverlays(Builder& b, MenuFixedController& menu) {
  menu.myMessageStartInteraction = b.Object("myMessageStartInteraction", nullptr, {0, 600, 0});
  menu.myFocusMarker = b.Object("myFocusMarker", nullptr);
  menu.myLogoPhoto = b.Hidden("myLogoPhoto", nullptr, {400, 860, 0});
  menu.myCountDown = b.Countdown<SetCountDown>("myCountDown");
  menu.myCountDownVideo = b.Countdown<SetCountDownVideo>("myCountDownVideo");
  menu.myResetAppMessage = b.Object("myResetAppMessage", nullptr, {692, 287, 0});
  menu.infoDevice = b.Hidden("infoDevice", nullptr);
  menu.myMessageLabel = &b.Hidden("myMessageLabel", nullptr)->Add<Label>();
}

void AddRecording(Builder& b, MenuFixedController& menu, AudioListener& listener) {
  auto& recording = b.Object("VideoRecording", nullptr)->Add<VideoNATRECController>();
  recording.mainListener = &listener;
  recording.camera3D = menu.sceneObject().ComponentOf<UiCamera>();
  recording.MyLogoVideo = b.Hidden("MyLogoVideo", nullptr, {400, 860, 0});
  recording.myRECProgressNotification = b.Hidden("myRECProgressNotification", nullptr, {-69, -600, 0});
  recording.myRECSavedNotification = b.Hidden("myRECSavedNotification", nullptr, {-69, -296, 0});
  recording.myMainMenuButtonUP = menu.myMainMenuButtonUP;
  menu.videoRecording = &recording;
}

}  // namespace

void AddCameraMenuObjects(Scene& scene, MenuFixedController& menu) {
  Builder b(scene);
  SceneObject& camera = menu.sceneObject();
  auto& listener = camera.Add<AudioListener>();
  camera.Add<AudioSource>();
  camera.Add<CameraFocusManager>();
  camera.Add<CheckFlashlight>();
  menu.myResetPageControlSound = Sound("ResetPageControl", 0.5);
  menu.myShutterCameraSound = Sound("ShutterCamera", 0.4);

  AddMenuLayer(b, menu);
  menu.myWebMenuSlider = &WebView::Create(scene, "myWebMenuSlider");
  AddOverlays(b, menu);
  AddRecording(b, menu, listener);
}

}  // namespace orvella
