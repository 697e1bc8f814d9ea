/*
 * Fills a page web view setup and hands it to the shared factory, which makes the view.
 */
#include "presenters/action_bar/action_browser.h"

#include "shell/web_bridge/page_web_view.h"

namespace orvella {

WebView& CreateActionBrowserView(Scene& scene) {
  PageWebViewSetup setup;
  setup.doneButtonText = "Close";
  setup.openLinksInWebView = true;
  return CreatePageWebView(scene, setup);
}

}  // namespace orvella
