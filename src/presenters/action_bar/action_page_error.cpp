/*
 * Wraps the shared page-error handling with the recognition controller's callbacks and works out
 * from the view's visibility whether a page left the screen.
 */
#include "presenters/action_bar/action_page_error.h"

#include "platform/web/web_view.h"
#include "recognition/cloud_reco_event_handler.h"
#include "shell/web_bridge/page_web_view.h"

namespace orvella {

bool AnswerActionPageError(Log& log, WebView& view, int code, const std::string& message,
                           CloudRecoEventHandler* controller) {
  PageErrorResponse response;
  if (controller) {
    response.showError = [controller](const std::string& text) { controller->ShowError(text); };
    response.startNetworkCheck = [controller] { controller->StartNetworkCheck(1); };
  }
  // Read before the common steps, since they may hide the view. A page that was already hidden
  // therefore gives false.
  const bool wasShown = view.visible();
  HandlePageError(log, view, code, message, response);
  return wasShown && !view.visible();
}

}  // namespace orvella
