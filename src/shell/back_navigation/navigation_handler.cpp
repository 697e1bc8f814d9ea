/*
 * Turns the back action into a page shown over the menu area and answers that page's messages. The
 * constructor fills messages_ once with the replies; HandleBackButtonPressed then finds the
 * scene's manager and its web view, or makes a view wired to messages_, and loads ARPageURL into
 * it. The replies read planeManager and webView when a message arrives, so they act on what the
 * last back action found.
 */
#include "shell/back_navigation/navigation_handler.h"

#include "placement/plane_manager.h"
#include "placement/placement_web_view.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_camera.h"
#include "platform/web/web_view.h"
#include "shell/web_bridge/page_web_view.h"

namespace orvella {

namespace {

constexpr const char* kCameraScene = "Main";
constexpr const char* kPlacementScene = "GroundPlane";

}  // namespace

NavigationHandler::NavigationHandler() {
  // Looks webView up when the message arrives, because no view exists yet while the constructor
  // runs. A message that comes with no current view does nothing.
  const auto onCurrentView = [this](auto action) {
    return [this, action](WebView&) {
      if (webView) action(*webView);
    };
  };
  const auto menuArea = [this](float offset) {
    // The manager's frame wins over the one set here. middleScreen passes an offset of 300 and
    // closeScreen one of -250.
    return [this, offset](WebView& view) { UseMenuAreaFrame(view, planeManager ? planeManager->rectMenu : rectMenu, offset); };
  };
  messages_
      .OnFlag("isGoPlacement", onCurrentView([this](WebView& view) {
                HidePage(view);
                SetUiInput(true);
              }))
      .StoreButtonIn(IdDimensionamentoMenu)
      .OnButton("fullScreen", onCurrentView([](WebView& view) { UseFullScreenFrame(view); }))
      .OnButton("middleScreen", onCurrentView(menuArea(300)))
      .OnButton("closeScreen", onCurrentView(menuArea(-250)))
      .OnButton("goToAR",
                [this](WebView& sender) {
                  HideToolbar(sender);
                  HidePage(sender);
                  LoadScene(kCameraScene);
                })
      .OnButton("closeScreen",
                [](WebView& sender) {
                  HideToolbar(sender);
                  HidePage(sender);
                })
      .OnButton("goToHome", onCurrentView([this](WebView& view) {
                  HideToolbar(view, false);
                  view.Load(planeManager ? planeManager->FROMHomePageMenuURL() : HomePageMenuURL);
                  UseFullScreenFrame(view);
                  ShowPage(view);
                }))
      .OnButton("goToPlacement", [this](WebView& sender) {
        HideToolbar(sender);
        LoadScene(kPlacementScene);
        HidePage(sender);
      });
}

void NavigationHandler::HandleBackButtonPressed() {
  planeManager = sceneObject().scene().FindComponent<PlaneManager>();
  // The view is looked for on the manager's own object; null here makes the code below create one.
  webView = planeManager ? planeManager->sceneObject().ComponentOf<WebView>() : nullptr;
  if (!planeManager) return;
  if (planeManager->ARPageURL.empty()) {
    // No settings yet, say: the scene has no other way out.
    log().Write("No page for the back action: back to the camera scene");
    LoadScene(kCameraScene);
    return;
  }
  WebView& view = webView ? *webView : NewWebView();
  if (planeManager->rectMenu) {
    view.SetReferenceRect(planeManager->rectMenu);
    view.ApplyFrame();
  }
  view.Load(planeManager->ARPageURL);
  ShowPage(view);
}

void NavigationHandler::LoadScene(const std::string& sceneName) {
  if (sceneName.empty()) return;
  world().LoadScene(sceneName);
  PlaneManager::Shared& placement = PlaneManager::shared(world());
  placement.isAllAdded = placement.isComponentAdded = placement.isDownload = false;
}

WebView& NavigationHandler::NewWebView() {
  webView = &CreatePlacementWebView(sceneObject().scene(), rectMenu, messages_, [this](WebView& view) {
    SetUiInput(true);
    // A newer view may have taken webView's place by now; clearing the field without this test
    // would lose that one.
    if (&view == webView) webView = nullptr;
  });
  return *webView;
}

void NavigationHandler::SetUiInput(bool on) {
  // The manager's camera comes first, then a search of the scene; with neither, input stays as it
  // is.
  UiCamera* camera = planeManager ? planeManager->uiCamera : nullptr;
  if (!camera) camera = sceneObject().scene().FindComponent<UiCamera>();
  if (camera) camera->SetInput(on);
}

}  // namespace orvella
