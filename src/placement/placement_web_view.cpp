/*
 * Builds a page web view and wires its three events: load errors and page messages go on with the
 * world's log, and closing hides the page before the caller's callback runs.
 */
#include "placement/placement_web_view.h"

#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "shell/web_bridge/page_web_view.h"

namespace orvella {

WebView& CreatePlacementWebView(Scene& scene, LayoutRect* menuRect, const PageMessageTable& messages,
                                std::function<void(WebView&)> onClose) {
  WebView& view = CreatePageWebView(scene, {.openLinksInWebView = true, .menuRect = menuRect});
  Log& log = scene.world().log();
  view.AddPageErrorHandler(
      [&log](WebView& page, int code, const std::string& message) { HandlePageError(log, page, code, message, {}); });
  view.AddMessageHandler(
      [&log, &messages](WebView& page, const WebViewMessage& message) { messages.Dispatch(page, message, log); });
  // The callback is moved into the handler because the parameter ends with this call.
  view.AddShouldCloseHandler([onClose = std::move(onClose)](WebView& page) {
    HidePage(page);
    HideToolbar(page, false);
    onClose(page);
    return true;
  });
  return view;
}

}  // namespace orvella
