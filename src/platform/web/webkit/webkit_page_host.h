#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/web/page_host.h"

namespace orvella {

class World;

// Where the WebKit pages of a window go and what they may reach.
struct WebKitPageSettings {
  // A GtkOverlay* laid over the window's drawn frame, of the screen's size:
  // each page is one of its children at the page's frame.
  void* overlay = nullptr;
  // The authority that the content server's certificate must chain to (the
  // app's own CA file); empty: only certificates the system trusts. A page
  // whose certificate fails that check fails to load as a connection error.
  std::filesystem::path caFile;
};

// The page engine of the desktop window: each page is a WebKit view with its
// spinner text and its toolbar, over the drawn frame. A navigation to an
// "orvella:" address is kept from happening and comes back as a navigation,
// as the simulated engine does; a failed load reports the same page-error
// codes (kPageErrorOffline when the device has no network, before anything
// is fetched; kPageErrorHostNotFound for a host that does not resolve...).
// Pages go through no proxy; their data lives in memory only.
//
// Main thread only, the one that runs GTK's main loop: WebKit's signals are
// queued there and handed to the views in the world's Events phase, so they
// arrive in a frame like the simulated engine's. Journals nothing (the web
// views do). Serves the views of one world, which it must outlive.
class WebKitPageHost final : public PageHost {
 public:
  explicit WebKitPageHost(WebKitPageSettings settings);
  ~WebKitPageHost() override;

  std::unique_ptr<Page> CreatePage(WebView& view, PageEvents& events) override;

  // Runs `script` in the page of `view`, as the page's own JavaScript (a test
  // clicks a page's button this way). Does nothing for a view with no page.
  void RunScript(const WebView& view, const std::string& script);
  // The address the view's WebKit page shows; empty for a view with no page.
  std::string PageAddress(const WebView& view) const;

  // The user's Back key: the page shown last of those visible is asked to
  // close (as its done button asks). False when no page is visible.
  bool RequestCloseOfTopPage();

  // Whether WebKit's process sandbox runs: it cannot when the process is
  // root, so it is off then (and only then).
  static bool SandboxEnabled();

 private:
  class WebKitPage;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orvella
