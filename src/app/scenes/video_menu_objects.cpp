#include "app/scenes/video_menu_objects.h"

#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/web/layout_rect.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"
#include "presenters/video_menu/menu_video_controller.h"

namespace orvella {

void AddVideoMenuObjects(Scene& scene, CloudRecoTrackableEventHandler& video, MenuVideoController& menu) {
  SceneObject* holder = &video.sceneObject();
  auto panel = [&](const char* name, Vec3 at) {
    SceneObject& object = scene.CreateObject(name, holder);
    object.transform().SetLocalPosition(at);
    return &object;
  };
  menu.myPanelMenuUp = video.myPanelMenuUp = panel("myPanelMenuUp", video_panels::kMenuHidden);
  menu.myPanel2D = video.myPanelVideo = panel("myPanel2D", video_panels::kVideoPanelHidden);
  menu.myPanelVideoFollow = video.myPanelVideoFollow = panel("myPanelVideoFollow", video_panels::kFollowParked);

  auto button = [&](const char* name) {
    return &scene.CreateObject(name, menu.myPanelMenuUp).Add<Button>().sceneObject();
  };
  menu.myFBButton = video.myFBButton = button("myFBButton");
  menu.myWWWButton = video.myWWWButton = button("myWWWButton");
  menu.myCallButton = video.myCallButton = button("myCallButton");
  menu.myInfoButton = video.myInfoButton = button("myInfoButton");
  menu.myPDFButton = video.myPDFButton = button("myPDFButton");
  menu.myPlayButton = button("myPlayButton");

  menu.rectMenu = &scene.CreateObject("rectMenu", holder).Add<LayoutRect>();
}

}  // namespace orvella
