#include "app/scenes/main_scene.h"

#include "app/config.h"
#include "app/scenes/camera_menu_objects.h"
#include "app/scenes/model_presenter_objects.h"
#include "app/scenes/pack_presenter_objects.h"
#include "app/scenes/push_objects.h"
#include "app/scenes/slideshow_objects.h"
#include "app/scenes/video_download_objects.h"
#include "app/scenes/video_menu_objects.h"
#include "app/scenes/video_presenter_objects.h"
#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_camera.h"
#include "presenters/model3d/cloud_reco_trackable_3d_event_handler.h"
#include "presenters/model3d3d/cloud_reco_trackable_3d3d_event_handler.h"
#include "presenters/pack3d/cloud_reco_trackable_3d_pack_event_handler.h"
#include "presenters/slideshow/cloud_reco_trackable_image_slide_show_event_handler.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video_menu/menu_video_controller.h"
#include "recognition/cloud_reco_event_handler.h"
#include "recognition/modal_panel_scene.h"
#include "services/silent_download_controller.h"
#include "shell/camera_menu/menu_fixed_controller.h"

namespace orvella {

namespace {

// A template object of one content kind: the image target and its presenter.
template <class Presenter>
Presenter& AddTemplate(Scene& scene, const char* name, ImageTarget*& slot) {
  SceneObject& object = scene.CreateObject(name);
  slot = &object.Add<ImageTarget>();
  return object.Add<Presenter>();
}

void AddErrorPanel(Scene& scene, CloudRecoEventHandler& controller) {
  // The panel's holder is what moves on and off the screen.
  SceneObject& holder = scene.CreateObject("cloudErrorHolder");
  SceneObject& panel = scene.CreateObject("cloudErrorCanvas", &holder);
  panel.SetActiveFlag(false);
  controller.cloudErrorCanvas = &panel;
  // A strip in the upper part of the screen, clear of the buttons.
  panel.transform().SetLocalPosition({0, 600, 0});
  AddPanelSheet(scene, panel, {1000, 200, 1});
  controller.cloudErrorText = &scene.CreateObject("cloudErrorText", &panel).Add<Label>();
}

}  // namespace

// The camera scene: the camera-view menu on "ARCamera", the recognition
// controller with one template object per content kind, and the silent
// download when the configuration names its archive, and the push
// notifications with their button.
void BuildMainScene(Scene& scene) {
  // The tracked images stay at the origin and the camera sees them from in
  // front, so a touch on a model finds it on a ray from this camera.
  SceneObject& arCamera = scene.CreateObject("ARCamera");
  arCamera.SetTag(Camera::kMainTag);
  arCamera.transform().SetPosition({0, 0, -4});
  arCamera.Add<Camera>();
  // The UI's event camera: touches reach widgets and models through it.
  arCamera.Add<UiCamera>();
  AddCameraMenuObjects(scene, arCamera.Add<MenuFixedController>(scene.world().Require<AppConfig>().baseUrl));
  if (const auto& archive = scene.world().Require<AppConfig>().silentDownloadUrl) {
    scene.CreateObject("SilentDownload").Add<SilentDownloadController>().URLZipFilename = *archive;
  }

  SceneObject& recognition = scene.CreateObject("CloudRecognition");
  recognition.Add<CloudRecognition>();
  auto& controller = recognition.Add<CloudRecoEventHandler>();
  AddErrorPanel(scene, controller);

  auto& video = AddTemplate<CloudRecoTrackableEventHandler>(scene, "targetTemplate2D", controller.targetTemplate2D);
  auto& videoMenu = video.sceneObject().Add<MenuVideoController>();
  controller.controllerGUIVideo2D = &videoMenu;
  AddVideoDownloadObjects(scene, video);
  AddVideoMenuObjects(scene, video, videoMenu);
  AddVideoPresenterObjects(scene, video);

  auto& model = AddTemplate<CloudRecoTrackable3DEventHandler>(scene, "targetTemplate3D", controller.targetTemplate3D);
  auto& pair =
      AddTemplate<CloudRecoTrackable3D3DEventHandler>(scene, "targetTemplate3D3D", controller.targetTemplate3D3D);
  AddModelPresenterObjects(scene, video, model, pair);
  auto& pack =
      AddTemplate<CloudRecoTrackable3DPackEventHandler>(scene, "targetTemplate3DPack", controller.targetTemplate3DPack);
  AddPackPresenterObjects(scene, video, pack);
  AddSlideshowObjects(scene, AddTemplate<CloudRecoTrackableImageSlideShowEventHandler>(
                                 scene, "targetTemplateImageSlideShow", controller.targetTemplateImageSlideShow));
  controller.targetTemplate2D3D = &scene.CreateObject("targetTemplate2D3D").Add<ImageTarget>();
  AddPushObjects(scene);
  // Made last, so the question it asks is drawn over every other widget.
  AddModalPanel(scene);
}

}  // namespace orvella
