#pragma once
#include <string>

#include "platform/web/web_view.h"

namespace orvella {

class Scene;

inline constexpr const char* kPushSpinnerText = "Attendi un istante...";
inline constexpr const char* kPushDoneButtonText = "Chiudi";

// A new push web view object: full screen, the spinner with "Attendi un
// istante..." while a page loads, "Chiudi" on the toolbar's done button,
// links kept inside. Its should-close handler hides the page and its
// toolbar (at the bottom) and lets it close. With `answerMessages`, a page
// message "isGoAR" "true" hides the page, cleans the cache and hides the
// toolbar. `holder` points at the view while it lives: it is cleared when
// the view's object goes, closed by the user or ended with its scene.
WebView& CreatePushWebView(Scene& scene, WebView*& holder, bool answerMessages);

// The view in `holder`, or a new one (should-close handler only) in the
// current scene when there is none or it has closed; nullptr when no scene
// is loaded.
WebView* EnsurePushWebView(World& world, WebView*& holder);

// Shows the toolbar at the top, loads `address` and shows the page (0.4 s).
void OpenPushPage(WebView& view, const std::string& address);

}  // namespace orvella
