/*
 * Gives a page web view the app's common settings, moves it between the full-screen and menu-area
 * frames, shows or hides it, and reacts to page errors. Nothing is stored here: each change goes
 * into the view or the menu rectangle passed in, and a page error hides the view through HidePage.
 */
#include "shell/web_bridge/page_web_view.h"

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace orvella {

WebView& CreatePageWebView(Scene& scene, const PageWebViewSetup& setup) {
  WebView& view = WebView::Create(scene);
  view.spinnerText = setup.spinnerText;
  view.showSpinnerWhileLoading = true;
  view.toolbarDoneButtonText = setup.doneButtonText;
  view.userAgent = kPageUserAgent;
  view.openLinksInWebView = setup.openLinksInWebView;
  if (setup.menuRect)
    view.SetReferenceRect(setup.menuRect);
  else
    view.SetFrame(FullScreenRect(scene.world().device()));
  return view;
}

void UseFullScreenFrame(WebView& view) {
  view.SetReferenceRect(nullptr);
  view.SetFrame(FullScreenRect(view.world().device()));
  view.ApplyFrame();
}

// The offset is written into the menu rectangle itself and stays there when the view later returns
// to the full screen.
void UseMenuAreaFrame(WebView& view, LayoutRect* menuRect, float offset) {
  if (!menuRect) return;
  menuRect->offsetMax = {0, offset};
  view.SetReferenceRect(menuRect);
  view.ApplyFrame();
}

void ShowPage(WebView& view) { view.Show(false, WebViewEdge::None, 0.4); }
void HidePage(WebView& view) { view.Hide(false, WebViewEdge::None, 0.4); }
void HideToolbar(WebView& view, bool onTop) { view.SetToolbar(false, false, onTop, false); }

void HandlePageError(Log& log, WebView& view, int code, const std::string& message,
                     const PageErrorResponse& response) {
  log.Write(kPageNetworkProblemLog);
  log.Write(message + " - " + std::to_string(code));
  if (code != kPageErrorOffline && code != kPageErrorHostNotFound) return;
  HidePage(view);
  // Calling an empty std::function would throw, hence the test before each call.
  if (response.showError) response.showError(message);
  if (code == kPageErrorOffline && response.startNetworkCheck) response.startNetworkCheck();
}

}  // namespace orvella
