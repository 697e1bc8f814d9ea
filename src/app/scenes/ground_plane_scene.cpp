#include "app/scenes/ground_plane_scene.h"

#include <memory>

#include "app/config.h"
#include "app/scenes/ground_plane_shapes.h"
#include "placement/plane_manager.h"
#include "platform/ar/anchor.h"
#include "platform/ar/content_positioner.h"
#include "platform/ar/device_tracking.h"
#include "platform/ar/placement_ui.h"
#include "platform/ar/plane_finder.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "platform/media/audio_listener.h"
#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_camera.h"
#include "platform/web/layout_rect.h"
#include "recognition/modal_panel_scene.h"
#include "shell/back_navigation/navigation_handler.h"
#include "shell/capture/countdown_animation.h"
#include "shell/capture/set_count_down.h"
#include "shell/capture/video_natrec_controller.h"

namespace orvella {

namespace {

// The phone held at the origin, looking ahead and down at the floor.
constexpr Vec3 kCameraTilt{30, 0, 0};
// The settings copy goes here, and the folder goes when the scene ends.
constexpr const char* kPlacementMediaFolder = "/Quiv1/OrvellaPlacement";
constexpr std::int32_t kModelBundleVersion = 1;

SceneObject& At(Scene& scene, const char* name, SceneObject* parent, Vec3 position = {}, bool shown = true) {
  SceneObject& object = scene.CreateObject(name, parent);
  object.transform().SetLocalPosition(position);
  object.SetActiveFlag(shown);
  return object;
}

Renderer& Shape(SceneObject& object, std::shared_ptr<Mesh> mesh, Color color) {
  auto& renderer = object.Add<Renderer>();
  renderer.mesh = std::move(mesh);
  renderer.material.color = color;
  return renderer;
}

SceneObject& Pressable(Scene& scene, const char* name, SceneObject* parent, Vec3 position, const char* text,
                       std::function<void()> onClick = {}) {
  SceneObject& object = At(scene, name, parent, position);
  auto& button = object.Add<Button>();
  object.Add<Label>(text);
  if (onClick) button.clickListeners().Add([onClick](SceneObject&) { onClick(); });
  return object;
}

// Large digits above the model, which the photo or video is of.
template <class End>
SceneObject& Countdown(Scene& scene, const char* name) {
  SceneObject& object = At(scene, name, nullptr, {0, 600, 0}, false);
  object.transform().SetLocalScale(Vec3::One() * 3);
  object.Add<End>();
  object.Add<CountdownAnimation>().digits = &object.Add<Label>("3");
  return object;
}

// The floor side: the plane finder with its indicator, the anchor with the
// floor and the shadow, the move and turn indicators and the placement object.
void AddFloorObjects(Scene& scene, PlaneManager& manager) {
  SceneObject& finder = At(scene, "PlaneFinder", nullptr);
  manager.m_PlaneFinder = &finder.Add<PlaneFinder>();
  finder.Add<ContentPositioner>();
  SceneObject& indicator = At(scene, "PlaneIndicator", &finder);
  Shape(indicator, FlatSquare(0.3f), {1, 1, 1, 0.8f});
  manager.m_PlaneFinder->planeIndicator = &indicator;

  SceneObject& anchor = At(scene, "PlacementAnchor", nullptr);
  anchor.Add<Anchor>();
  manager.m_AnchorPlacement = &At(scene, "AnchorPlacement", &anchor);
  manager.m_Floor = &At(scene, "Floor", manager.m_AnchorPlacement).transform();
  SceneObject& shadow = At(scene, "ShadowPlane", manager.m_AnchorPlacement);
  manager.m_ShadowPlane = &Shape(shadow, FlatSquare(0.8f), {0, 0, 0, 0.35f});
  manager.m_ShadowPlane->SetEnabled(false);
  Shape(At(scene, "TranslationIndicator", nullptr, {}, false), FlatSquare(1), {0.3f, 0.7f, 1, 0.5f});
  Shape(At(scene, "RotationIndicator", nullptr, {}, false), FlatSquare(1), {1, 0.7f, 0.3f, 0.5f});
  manager.m_TranslationIndicator = scene.Find("TranslationIndicator", true);
  manager.m_RotationIndicator = scene.Find("RotationIndicator", true);

  // Only its touchable shape matters: it is drawn clear.
  SceneObject& cube = At(scene, "PlacementCube", nullptr);
  const std::shared_ptr<Mesh> shape = Cube(1);
  auto& look = cube.AddDisabled<Renderer>();
  look.mesh = shape;
  look.material.color = {1, 1, 1, 0};
  cube.AddDisabled<Collider>().mesh = shape;
  manager.fakeCube = &cube;
}

// The screen side: menus, notices, countdowns, the menu area of the pages,
// the recording and the message box.
void AddScreenObjects(Scene& scene, PlaneManager& manager, NavigationHandler& back, AudioListener& listener) {
  // The top row: back on the left, the title in the middle (the photo's
  // logo comes on the right).
  SceneObject& top = At(scene, "UIMenu1", nullptr);
  manager.UIMenu1 = &top;
  Pressable(scene, "myBackButton", &top, {-380, 860, 0}, "Back", [&back] { back.HandleBackButtonPressed(); });
  auto& ui = At(scene, "PlacementUI", &top).Add<PlacementUi>();
  ui.title = &At(scene, "PlacementTitle", &top, {0, 860, 0}).Add<Label>(PlaneManager::kPlacementTitle);
  // The bottom row, clear of the floor in the middle of the view.
  SceneObject& bottom = At(scene, "UIMenu2", nullptr);
  manager.UIMenu2 = &bottom;
  manager.menuModelsButton = &Pressable(scene, "myMenuModelsButton", &bottom, {-190, -860, 0}, "Models");
  Pressable(scene, "myAudioguidaButton", &bottom, {190, -860, 0}, "Audio guide",
            [&manager] { manager.OnAudioguidaButtonClicked(nullptr); });
  manager.myVideoRECOffButton = &Pressable(scene, "myVideoRECOffButton", nullptr, {0, -700, 0}, "Stop video");
  manager.myVideoRECOffButton->SetActiveFlag(false);

  // Notices above the surface indicator, which sits in the middle.
  manager.downloadAnimation = &At(scene, "downloadAnimation", nullptr, {0, 400, 0}, false);
  manager.downloadAnimation->Add<Label>("Downloading...");
  manager.downloadFinished = &At(scene, "downloadFinished", nullptr, {0, 400, 0}, false);
  manager.downloadFinished->Add<Label>("Model ready");
  manager.myLogoPhoto = &At(scene, "myLogoPhoto", nullptr, {400, 860, 0}, false);
  manager.myLogoPhoto->Add<Label>("Orvella");
  manager.myCountDown = &Countdown<SetCountDown>(scene, "myCountDown");
  manager.myCountDownVideo = &Countdown<SetCountDownVideo>(scene, "myCountDownVideo");
  manager.rectMenu = &At(scene, "rectMenu", nullptr).Add<LayoutRect>();
  back.rectMenu = manager.rectMenu;

  auto& recording = At(scene, "VideoRecording", nullptr).Add<VideoNATRECController>();
  recording.mainListener = &listener;
  recording.camera3D = manager.uiCamera;
  recording.MyLogoVideo = &At(scene, "MyLogoVideo", nullptr, {400, 860, 0}, false);
  recording.MyLogoVideo->Add<Label>("Orvella");
  recording.myRECProgressNotification = &At(scene, "myRECProgressNotification", nullptr, {0, -600, 0}, false);
  recording.myRECProgressNotification->Add<Label>("Recording...");
  recording.myRECSavedNotification = &At(scene, "myRECSavedNotification", nullptr, {0, -600, 0}, false);
  recording.myRECSavedNotification->Add<Label>("Video saved");
  manager.videoRecording = &recording;
  AddModalPanel(scene);
}

}  // namespace

// The placement scene: the phone's camera with its motion tracking, the
// placement manager beside the back navigation on "PlaneManager", the floor
// objects the model is placed with, and the menus over the view.
void BuildGroundPlaneScene(Scene& scene) {
  SceneObject& camera = At(scene, "ARCamera", nullptr);
  camera.SetTag(Camera::kMainTag);
  camera.transform().SetLocalEulerDegrees(kCameraTilt);
  camera.Add<Camera>();
  auto& uiCamera = camera.Add<UiCamera>();
  camera.Add<DeviceTracking>();
  auto& listener = camera.Add<AudioListener>();
  camera.Add<AudioSource>();  // one-shot sounds

  SceneObject& holder = At(scene, "PlaneManager", nullptr);
  holder.Add<AudioSource>();  // the model's sound
  auto& manager = holder.Add<PlaneManager>(scene.world().Require<AppConfig>().baseUrl);
  auto& back = holder.Add<NavigationHandler>();
  manager.PathForMedia = kPlacementMediaFolder;
  manager.Version = kModelBundleVersion;
  manager.uiCamera = &uiCamera;
  manager.myShutterCameraSound = std::make_shared<const AudioClip>(AudioClip{"ShutterCamera", 0.4});
  manager.myAudioDefault = std::make_shared<const AudioClip>(AudioClip{"PlacementModelSound", 20});

  AddFloorObjects(scene, manager);
  AddScreenObjects(scene, manager, back, listener);
}

}  // namespace orvella
