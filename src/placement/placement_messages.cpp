/*
 * Fills a table that ties the page messages of the placement scene to actions on the PlaneManager.
 * Value messages carry text, such as the model's keyword or the guide's address, while flags and
 * buttons just trigger their action. Actions wrapped in OnCurrentView work on whichever view the
 * manager holds when the message arrives; the others use the view that sent it, or no view at all.
 */
#include "placement/placement_messages.h"

#include "placement/plane_manager.h"
#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "shell/capture/share_media.h"
#include "shell/capture/video_natrec_controller.h"
#include "shell/web_bridge/page_web_view.h"

namespace orvella {

namespace {

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActiveFlag(shown);
}

// Acts on the manager's current web view, the one its pages are in.
template <class Action>
PageMessageTable::Action OnCurrentView(PlaneManager& manager, Action action) {
  // The sender is ignored and webView is read when the message arrives, not when the table is
  // built, so a replaced view is picked up and a missing one turns the message into a no-op. The
  // manager is held by reference and has to outlive the table.
  return [&manager, action](WebView&) {
    if (manager.webView) action(*manager.webView);
  };
}

}  // namespace

PageMessageTable PlacementPageMessages(PlaneManager& manager) {
  PageMessageTable table;
  table.OnValue("Keyword3D", [&manager](WebView&, const std::string& keyword) { manager.DownloadModelSelected(keyword); })
      .OnValue("AudioguidaURL",
               [&manager](WebView&, const std::string& address) { manager.audioGuide.audioGuidaURL = address; })
      .OnFlag("isGoARfromMenuCamera", OnCurrentView(manager,
                                                    [&manager](WebView& view) {
                                                      HidePage(view);
                                                      // isGoPlacement below just closes the page and turns
                                                      // input on; this message also brings back the models
                                                      // button and clears isMenuCameraOn.
                                                      SetShown(manager.menuModelsButton, true);
                                                      manager.SetUiInput(true);
                                                      manager.shared().isMenuCameraOn = false;
                                                    }))
      .OnFlag("isGoPlacement", OnCurrentView(manager,
                                             [&manager](WebView& view) {
                                               HidePage(view);
                                               manager.SetUiInput(true);
                                             }))
      .StoreButtonIn(manager.IdDimensionamentoMenu)
      .OnButton("fullScreen", OnCurrentView(manager, [](WebView& view) { UseFullScreenFrame(view); }))
      .OnButton("middleScreen", OnCurrentView(manager, [&manager](WebView& view) { manager.UseMenuArea(view, 300); }))
      .OnButton("closeScreen", OnCurrentView(manager, [&manager](WebView& view) { manager.UseMenuArea(view, -250); }))
      .OnButton("audioOn",
                [&manager](WebView&) {
                  // audioOn pauses the model's sound and audioOff plays it. For a model without a
                  // sound both do nothing.
                  if (AudioSource* sound = manager.model.audi; sound && sound->playing()) sound->Pause();
                })
      .OnButton("audioOff",
                [&manager](WebView&) {
                  if (AudioSource* sound = manager.model.audi) sound->Play();
                })
      .OnButton("takePhoto",
                [&manager](WebView& sender) {
                  HideToolbar(sender);
                  HidePage(sender);
                  // With toolbar and page gone, the logo and the count-down come up in place of
                  // the two menus.
                  SetShown(manager.myLogoPhoto, true);
                  SetShown(manager.myCountDown, true);
                  SetShown(manager.UIMenu1, false);
                  SetShown(manager.UIMenu2, false);
                })
      .OnButton("takeVideo",
                [&manager](WebView& sender) {
                  HideToolbar(sender);
                  HidePage(sender);
                  manager.OnVideoRECButtonClicked();
                  manager.SetUiInput(true);
                })
      .OnButton("shareMedia",
                [&manager](WebView& sender) {
                  HideToolbar(sender);
                  World& world = manager.world();
                  // Both the photo's path and the video's are handed over; which of them is shared
                  // is not decided here.
                  ShareHeldMedia(world, manager.photoPath, VideoNATRECController::videoPath(world),
                                 PhotoSharing::AsFile);
                })
      .OnButton("goToCamera", OnCurrentView(manager,
                                            [&manager](WebView& view) {
                                              // The frame is set and the load started before the
                                              // page is shown.
                                              manager.UseMenuArea(view, 100);
                                              view.Load(manager.PhotoVideoURL);
                                              ShowPage(view);
                                            }))
      .OnButton("goToHome", OnCurrentView(manager, [&manager](WebView& view) {
        HideToolbar(view, false);
        view.Load(manager.HomePageMenuURL);
        UseFullScreenFrame(view);
        ShowPage(view);
      }));
  return table;
}

}  // namespace orvella
