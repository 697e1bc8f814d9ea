#pragma once
#include <functional>
#include <string>

#include "platform/web/web_view.h"

namespace orvella {

class Log;
class Scene;

// The user agent every page web view of the app announces.
inline constexpr const char* kPageUserAgent = "Orvella;android";
inline constexpr const char* kPageSpinnerText = "Loading...";

// How a component sets up its web view.
struct PageWebViewSetup {
  std::string spinnerText = kPageSpinnerText;
  std::string doneButtonText;  // empty: none set
  bool openLinksInWebView = false;
  // nullptr: full screen; otherwise the view follows this menu rectangle.
  LayoutRect* menuRect = nullptr;
};

// A new web view object with the spinner shown while pages load and the
// app's user agent. Not shown yet.
WebView& CreatePageWebView(Scene& scene, const PageWebViewSetup& setup);

// Frames: full screen (no reference rectangle, the screen's size), or the
// menu area whose upper-right corner offset becomes (0, offset). Without a
// menu rectangle in the scene the menu-area frame leaves the view as it is.
void UseFullScreenFrame(WebView& view);
void UseMenuAreaFrame(WebView& view, LayoutRect* menuRect, float offset);

// Show and hide without fade or slide; toolbar hidden (placed at the top
// unless said otherwise).
void ShowPage(WebView& view);
void HidePage(WebView& view);
void HideToolbar(WebView& view, bool onTop = true);

inline constexpr const char* kPageNetworkProblemLog = "ATTENZIONE! - PROBLEMA DI RETE!!!!!";

// What a component does for a page error beyond the common steps. Either may
// be empty (components without an error panel only hide the page).
struct PageErrorResponse {
  std::function<void(const std::string& message)> showError;
  // Starts the repeated network check that closes the panel.
  std::function<void()> startNetworkCheck;
};

// The common page-error handling: writes the network-problem line and
// "MESSAGE - CODE" to the log; offline hides the page, shows the error and
// starts the network check; host not found hides the page and shows the
// error; other codes end after the log lines.
void HandlePageError(Log& log, WebView& view, int code, const std::string& message,
                     const PageErrorResponse& response);

}  // namespace orvella
