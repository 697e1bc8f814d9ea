/*
 * Creates the camera menu's objects in a scene and stores pointers to them in the menu
 * controller's fields, through which the controller reaches them. A small builder makes each
 * object with its name, parent and local position. The menu layer is built first, then the
 * overlays and last the recording controller, which takes over a button the layer has created and
 * the audio listener added at the start. The controller's own object serves as the camera and must
 * exist beforehand.
 */
#include "app/scenes/camera_menu_objects.h"

#include "app/scenes/screen_layout.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/audio_listener.h"
#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/drawable.h"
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
  // A clip is made from just a name and a length in seconds; no sound data is loaded here.
  return std::make_shared<const AudioClip>(AudioClip{name, seconds});
}

// Shortens the repeated steps of making an object. It holds only a reference to the scene, so it
// must not outlive it, and the pointers it returns give the caller no ownership.
class Builder {
 public:
  explicit Builder(Scene& scene) : scene_(scene) {}

  SceneObject* Object(const char* name, SceneObject* parent, Vec3 at = {}) {
    SceneObject& object = scene_.CreateObject(name, parent);
    // The position is relative to the parent, so moving a parent such as the slide-in menu carries
    // its buttons along.
    object.transform().SetLocalPosition(at);
    return &object;
  }
  SceneObject* Hidden(const char* name, SceneObject* parent, Vec3 at = {}) {
    SceneObject* object = Object(name, parent, at);
    // Only the object's own flag is cleared. Callers go on adding components to it while it is
    // hidden, as Countdown does.
    object->SetActiveFlag(false);
    return object;
  }
  SceneObject* ButtonObject(const char* name, SceneObject* parent, Vec3 at, const char* caption) {
    SceneObject* object = Object(name, parent, at);
    object->Add<Button>();
    Caption(*object, caption);
    return object;
  }
  // A close area: a button that covers the screen and shows nothing.
  SceneObject* ClearArea(const char* name, SceneObject* parent) {
    SceneObject* object = Object(name, parent);
    object->Add<Button>();
    // Zero alpha is used rather than a cleared active flag, because the area has to stay active to
    // take presses.
    object->Add<Drawable>().SetAlpha(0);
    return object;
  }
  // A hidden 3-second countdown that ends in `End`.
  template <class End>
  SceneObject* Countdown(const char* name) {
    SceneObject* object = Hidden(name, nullptr);
    // The one difference between the photo and the video countdown is this component type, given
    // by the caller.
    object->Add<End>();
    // The right side of an assignment is evaluated first, so the label is added before the
    // animation that points at it. Both sit on the same object.
    object->Add<CountdownAnimation>().digits = &object->Add<Label>("3");
    return object;
  }

 private:
  Scene& scene_;
};

void AddMenuLayer(Builder& b, MenuFixedController& menu) {
  SceneObject* layer = b.Object("myMenus", nullptr);
  menu.myMenus = layer;
  menu.myMainMenuButtonUP = b.ButtonObject("myMainMenuButtonUP", layer, {-440, 860, 0}, "Menu");
  menu.myGoPlacementButtonDOWN = b.ButtonObject("myGoPlacementButtonDOWN", layer, {-300, -860, 0}, "Place");
  menu.myCameraMenuButtonDOWN = b.ButtonObject("myCameraMenuButtonDOWN", layer, {0, -860, 0}, "Photo");
  // The object's name differs from the field's on purpose: the torch check looks for
  // "FlashButton", and renaming it here would break that search.
  menu.myFlashLightButton = b.ButtonObject("FlashButton", layer, {300, -860, 0}, "Torch");
  // The on and off marks are children of the button, so they move and disappear with it.
  menu.MyFlashLightOn = b.Object("MyFlashLightOn", menu.myFlashLightButton);
  menu.MyFlashLightOff = b.Object("MyFlashLightOff", menu.myFlashLightButton);
  // Stands exactly where FlashButton does, and this function leaves both active.
  menu.myFlashLightButtonOFF = b.ButtonObject("myFlashLightButtonOFF", layer, {300, -860, 0}, "Torch");
  // Record and stop share a place at the left, clear of a target's action bar.
  constexpr Vec3 kRecordButton{-440, -560, 0};
  menu.myVideoRECButton = b.ButtonObject("myVideoRECButton", layer, kRecordButton, "Record");
  menu.myVideoRECOffButton = b.ButtonObject("myVideoRECOffButton", layer, kRecordButton, "Stop");
  menu.myCloseMenuHiddenButton = b.ClearArea("myCloseMenuHiddenButton", layer);
  menu.myCloseCameraMenuHiddenButton = b.ClearArea("myCloseCameraMenuHiddenButton", layer);
  menu.myMenuCameraSliderObject = b.Object("myMenuCameraSliderObject", layer, {-4, 450, 0});
  // Has the same x as the slider above but starts 1950 units higher, far beyond the top button row
  // at 860.
  menu.myMenuCameraVideoSliderObject = b.Object("myMenuCameraVideoSliderObject", layer, {-4, 2400, 0});

  // The slide-in menu's buttons stand left of its place, off the screen's
  // left edge until it slides right.
  SceneObject* slider = b.Object("myMainMenuSliderObject", layer, {-300, -114, 0});
  menu.myMainMenuSliderObject = slider;
  // With the slider at x -300, a button at -640 has its centre at -940 in the layer. Moving the
  // slider right by some distance moves the whole column by the same distance.
  constexpr float kColumn = -640;
  menu.myHomeButtonSlider = b.ButtonObject("myHomeButtonSlider", slider, {kColumn, 300, 0}, "Home");
  menu.myMarkerButton = b.ButtonObject("myMarkerButton", slider, {kColumn, 200, 0}, "Images");
  menu.myIstruzioniButton = b.ButtonObject("myIstruzioniButton", slider, {kColumn, 100, 0}, "Help");
  menu.myInfoButton = b.ButtonObject("myInfoButton", slider, {kColumn, 0, 0}, "Info");
  menu.myPrivacyButton = b.ButtonObject("myPrivacyButton", slider, {kColumn, -100, 0}, "Privacy");
  menu.myResetAppButton = b.ButtonObject("myResetAppButton", slider, {kColumn, -200, 0}, "Reset");
  menu.myCloseMenuButton = b.ButtonObject("myCloseMenuButton", slider, {kColumn, -300, 0}, "Close");
  menu.myClosePageControlButton = b.ButtonObject("myClosePageControlButton", slider, {kColumn, -400, 0}, "Pages");
  // The field takes the Toggle component, not its object. At -740 it stands 100 units left of the
  // "Pages" button, in the same row.
  menu.myClosePageControlToggle =
      &b.Object("myClosePageControlToggle", slider, {kColumn - 100, -400, 0})->Add<Toggle>();
  menu.rectMenu = &b.Object("rectMenu", layer)->Add<LayoutRect>();
}

// These objects have no parent, unlike the menu's, so hiding or moving "myMenus" leaves them as
// they are.
void AddOverlays(Builder& b, MenuFixedController& menu) {
  menu.myMessageStartInteraction = b.Object("myMessageStartInteraction", nullptr, {0, 600, 0});
  menu.myFocusMarker = b.Object("myFocusMarker", nullptr);
  menu.myLogoPhoto = b.Hidden("myLogoPhoto", nullptr, {400, 860, 0});
  menu.myCountDown = b.Countdown<SetCountDown>("myCountDown");
  menu.myCountDownVideo = b.Countdown<SetCountDownVideo>("myCountDownVideo");
  menu.myResetAppMessage = b.Object("myResetAppMessage", nullptr, {692, 287, 0});
  menu.infoDevice = b.Hidden("infoDevice", nullptr);
  // The field points at the label while the object carrying it starts hidden, so showing a message
  // takes activating that object as well as setting the text.
  menu.myMessageLabel = &b.Hidden("myMessageLabel", nullptr)->Add<Label>();
}

// Must run after AddMenuLayer, because it copies the pointer to the main-menu button that is set
// there.
void AddRecording(Builder& b, MenuFixedController& menu, AudioListener& listener) {
  auto& recording = b.Object("VideoRecording", nullptr)->Add<VideoNATRECController>();
  recording.mainListener = &listener;
  // The camera is looked up, not added, so the menu's object needs its UiCamera before this code
  // runs.
  recording.camera3D = menu.sceneObject().ComponentOf<UiCamera>();
  recording.MyLogoVideo = b.Hidden("MyLogoVideo", nullptr, {400, 860, 0});
  recording.myRECProgressNotification = b.Hidden("myRECProgressNotification", nullptr, {-69, -600, 0});
  recording.myRECSavedNotification = b.Hidden("myRECSavedNotification", nullptr, {-69, -296, 0});
  recording.myMainMenuButtonUP = menu.myMainMenuButtonUP;
  menu.videoRecording = &recording;
}

}  // namespace

// Meant to be called once for a menu: nothing here looks for existing objects, so a second call
// would create another set and point the fields at that one.
void AddCameraMenuObjects(Scene& scene, MenuFixedController& menu) {
  Builder b(scene);
  SceneObject& camera = menu.sceneObject();
  // The reference is used again at the end, after more components have been added to the same
  // object, so a component has to keep its address when others join it.
  auto& listener = camera.Add<AudioListener>();
  camera.Add<AudioSource>();
  camera.Add<CameraFocusManager>();
  camera.Add<CheckFlashlight>();
  menu.myResetPageControlSound = Sound("ResetPageControl", 0.5);
  menu.myShutterCameraSound = Sound("ShutterCamera", 0.4);

  AddMenuLayer(b, menu);
  // The web view is made through its own factory and not the builder, and is given no parent in
  // the menu layer here.
  menu.myWebMenuSlider = &WebView::Create(scene, "myWebMenuSlider");
  AddOverlays(b, menu);
  AddRecording(b, menu, listener);
}

}  // namespace orvella
