#pragma once
#include <string>

namespace orvella {

class CloudRecoEventHandler;
class Log;
class WebView;

// A page error in an action bar's in-app browser: the common page-error
// steps (log lines; offline or host not found hides the page), with the
// recognition controller's error panel showing the message and, offline,
// its network re-check starting after 1 s. Without a controller only the
// common steps run. Returns whether the error took a page on show off the
// screen, so that the caller gives the camera view back.
bool AnswerActionPageError(Log& log, WebView& view, int code, const std::string& message,
                           CloudRecoEventHandler* controller);

}  // namespace orvella
