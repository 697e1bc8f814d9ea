/*
 * Builds the two tables that turn page messages into calls on the menu controller, one for the
 * main web view and one for the slide-in page. The controller creates both in its constructor and
 * feeds them from its web views' message handlers. Some main page replies act on the view that
 * sent the message, others on the menu's current webView, which may have been replaced since.
 * Slide-in replies start by closing the slide-in page.
 */
#include "shell/camera_menu/camera_menu_messages.h"

#include "platform/engine/world.h"
#include "shell/camera_menu/menu_fixed_controller.h"
#include "shell/capture/share_media.h"
#include "shell/capture/video_natrec_controller.h"
#include "shell/web_bridge/page_web_view.h"

namespace orvella {

namespace {

// The camera view back after the photo and video page: its buttons, the
// framing guide and the UI's touches.
void GiveCameraViewBack(MenuFixedController& menu) {
  // The counterpart of OnCameraMenuButtonClicked, which hides these objects, sets the shared flag
  // and turns UI input off.
  menu.SetBottomButtonsShown(true);
  menu.SetShown(menu.myMainMenuButtonUP, true);
  menu.SetShown(menu.myFocusMarker, true);
  menu.world().ClassState<MenuFixedController::Shared>().isMenuCameraOn = false;
  menu.SetUiInput(true);
}

// Acts on the menu's current web view, the one its pages are in.
template <class Action>
PageMessageTable::Action OnCurrentView(MenuFixedController& menu, Action action) {
  // The menu is captured by reference, so it must outlive the table; its webView is read when the
  // message arrives, and with none the message does nothing.
  return [&menu, action](WebView&) {
    if (menu.webView) action(*menu.webView);
  };
}

}  // namespace

PageMessageTable MainPageMessages(MenuFixedController& menu) {
  PageMessageTable table;
  // isGoAR leaves the buttons and the UI input alone; isGoARfromMenuCamera below also restores
  // what opening the camera page took away.
  table.OnFlag("isGoAR", OnCurrentView(menu, [](WebView& view) { HidePage(view); }))
      .OnFlag("isGoARfromMenuCamera", OnCurrentView(menu,
                                                    [&menu](WebView& view) {
                                                      HidePage(view);
                                                      GiveCameraViewBack(menu);
                                                    }))
      .StoreButtonIn(menu.IdDimensionamentoMenu)
      .OnButton("fullScreen", OnCurrentView(menu, [](WebView& view) { UseFullScreenFrame(view); }))
      .OnButton("middleScreen", OnCurrentView(menu, [&menu](WebView& view) { menu.UseMenuArea(view, 200); }))
      .OnButton("closeScreen", OnCurrentView(menu,
                                             [&menu](WebView& view) {
                                               menu.UseMenuArea(view, -250);
                                               menu.SetShown(menu.myVideoRECOffButton, false);
                                               menu.SetShown(menu.myMainMenuSliderObject, true);
                                               GiveCameraViewBack(menu);
                                             }))
      .OnButton("takePhoto",
                [&menu](WebView& sender) {
                  HideToolbar(sender);
                  HidePage(sender);
                  // Prepares the screen and takes no picture yet: the menu's TakeQueuedCaptures
                  // saves one once countDownDone is set, and OnScreenshotSaved then hides the logo
                  // and brings the menus back.
                  menu.SetShown(menu.myLogoPhoto, true);
                  menu.SetShown(menu.myCountDown, true);
                  menu.SetShown(menu.myMenus, false);
                })
      .OnButton("takeVideo",
                [&menu](WebView& sender) {
                  HideToolbar(sender);
                  HidePage(sender);
                  // Starts with the video countdown; recording begins in TakeQueuedCaptures when
                  // countDownVideoDone is set.
                  menu.OnVideoRECButtonClicked();
                })
      .OnButton("shareMedia",
                [&menu](WebView& sender) {
                  HideToolbar(sender);
                  World& world = menu.world();
                  // Both paths go along; OnCameraMenuButtonClicked empties them when it opens the
                  // page, so media from before that visit is not offered again.
                  ShareHeldMedia(world, menu.photoPath, VideoNATRECController::videoPath(world),
                                 PhotoSharing::AsImage);
                })
      .OnButton("goToPlacement",
                [&menu](WebView& sender) {
                  HideToolbar(sender);
                  HidePage(sender);
                  menu.world().LoadScene("GroundPlane");
                })
      .OnButton("closeScreen",
                [](WebView& sender) {
                  HideToolbar(sender);
                  HidePage(sender);
                })
      .OnButton("goToAR",
                [&menu](WebView& sender) {
                  HideToolbar(sender);
                  menu.world().LoadScene("Main");
                  HidePage(sender);
                })
      .OnButton("goToCamera", OnCurrentView(menu,
                                            [&menu](WebView& view) {
                                              // Unlike OnCameraMenuButtonClicked, this reuses the
                                              // current view and leaves the held photo and video
                                              // paths, the buttons and the UI input as they are.
                                              menu.UseMenuArea(view, 100);
                                              view.Load(menu.PhotoVideoURL);
                                              ShowPage(view);
                                            }))
      .OnButton("goToHome", OnCurrentView(menu, [&menu](WebView& view) { menu.ShowHomeMenuPage(view); }));
  return table;
}

PageMessageTable SlideInMenuMessages(MenuFixedController& menu) {
  PageMessageTable table;
  table.StoreButtonIn(menu.IdDimensionamentoMenu)
      .OnButton("goToHomeFromMenu",
                [&menu](WebView&) {
                  menu.CloseSlideInMenu();
                  // The home page goes into the main view, since the sender is the slide-in page
                  // that has just been hidden.
                  menu.ShowHomeMenuPage(menu.MainWebView());
                })
      .OnButton("markerAR",
                [&menu](WebView&) {
                  menu.CloseSlideInMenu();
                  if (!menu.markerARLink.empty()) menu.world().device().OpenAddress(menu.markerARLink);
                })
      .OnButton("goToInfo",
                [&menu](WebView&) {
                  menu.CloseSlideInMenu();
                  // With an empty link OpenFullScreenPage returns at once, so the tap just closes
                  // the menu.
                  menu.OpenFullScreenPage(menu.infoLink, menu.InfoEnableToolbar, menu.InfoToolbarUp);
                })
      .OnButton("goToPrivacy",
                [&menu](WebView&) {
                  menu.CloseSlideInMenu();
                  menu.OpenFullScreenPage(menu.privacyLink, menu.PrivacyEnableToolbar, menu.PrivacyToolbarUp);
                })
      .OnButton("resetApp",
                [&menu](WebView&) {
                  menu.CloseSlideInMenu();
                  menu.ResetApp();
                })
      .OnButton("closeMenu", [&menu](WebView&) { menu.CloseSlideInMenu(); });
  return table;
}

}  // namespace orvella
