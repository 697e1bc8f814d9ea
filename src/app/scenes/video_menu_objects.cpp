/*
 * Builds the menu panels and the action buttons below the video presenter's object and hands them
 * to two holders, the presenter and the menu controller. AddVideoPresenterObjects reads
 * myPanelVideoFollow and myWWWButton from the presenter, so this has to run before it.
 */
#include "app/scenes/video_menu_objects.h"

#include "app/scenes/screen_layout.h"

#include "platform/engine/scene.h"
#include "platform/render/ui_layer.h"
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
  // The chained assignment gives both holders the same object, so moving the panel through one
  // moves it for the other.
  menu.myPanelMenuUp = video.myPanelMenuUp = panel("myPanelMenuUp", video_panels::kMenuHidden);
  menu.myPanel2D = video.myPanelVideo = panel("myPanel2D", video_panels::kVideoPanelHidden);
  menu.myPanelVideoFollow = video.myPanelVideoFollow = panel("myPanelVideoFollow", video_panels::kFollowParked);
  // The follow panel's video plays flat on the screen, not on the image.
  menu.myPanelVideoFollow->Add<UiLayer>();

  // The counter moves on with each button made, so the order of the calls below sets the order of
  // the slots: Social takes 0 and Extra takes 5.
  int slot = 0;
  auto button = [&](const char* name, const char* caption) {
    SceneObject& object = scene.CreateObject(name, menu.myPanelMenuUp);
    object.Add<Button>();
    object.transform().SetLocalPosition(screen_layout::ActionBarSlot(slot++));
    Caption(object, caption);
    return &object;
  };
  menu.myFBButton = video.myFBButton = button("myFBButton", "Social");
  menu.myWWWButton = video.myWWWButton = button("myWWWButton", "Web");
  menu.myCallButton = video.myCallButton = button("myCallButton", "Call");
  menu.myInfoButton = video.myInfoButton = button("myInfoButton", "Info");
  menu.myPDFButton = video.myPDFButton = button("myPDFButton", "PDF");
  menu.myPlayButton = button("myPlayButton", "Extra");

  menu.rectMenu = &scene.CreateObject("rectMenu", holder).Add<LayoutRect>();
}

}  // namespace orvella
