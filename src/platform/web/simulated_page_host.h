#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/web/page_host.h"

namespace orvella {

class World;

// The page engine of tests and the scenario runner. A page loads by fetching
// its address through the world's HTTP client with the view's user agent: a
// device without network reports kPageErrorOffline, a host that cannot be
// resolved kPageErrorHostNotFound, a time-out kPageErrorTimedOut and any other
// transport failure kPageErrorCannotConnect, once the completion arrives; a
// page with an error status is still a page. An address that is not http or
// https reports kPageErrorUnsupportedAddress, and a message address comes back
// as a navigation, both in the next frame's Events phase. It journals nothing:
// the web views do.
//
// Beside that it plays the page's and the user's part, addressed to a view,
// delivered at once on the calling (main) thread. A view that has no page
// (closed, or never made here) takes no event.
//
// Serves the web views of one world, which it must outlive.
class SimulatedPageHost final : public PageHost {
 public:
  SimulatedPageHost();
  ~SimulatedPageHost() override;

  std::unique_ptr<Page> CreatePage(WebView& view, PageEvents& events) override;
  std::string ShownMarkup(const WebView& view) const override { return PageText(view); }

  // The page navigates to `address`: a message address becomes a message,
  // any other address loads as a page.
  void PageNavigates(const WebView& view, const std::string& address);
  // The page sends the message whose query is `query` ("key=value&...").
  void PageSendsMessage(const WebView& view, std::string_view query);
  void ReportPageError(const WebView& view, int code, const std::string& message);
  // The user asks to leave the page (done button or Back key).
  void RequestClose(const WebView& view);

  // The view whose page is visible and was shown most recently; nullptr when
  // none is visible.
  WebView* ShownOnTop() const;
  // The body of the last page the view loaded; empty when none did.
  const std::string& PageText(const WebView& view) const;

 private:
  class SimulatedPage;

  PageEvents* EventsOf(const WebView& view) const;
  void Hook(World& world);
  void Later(SimulatedPage& page, std::function<void(PageEvents&)> event);
  void DeliverLater();
  void Forget(SimulatedPage& page);

  struct Pending {
    SimulatedPage* page;  // nullptr once the page is gone
    std::function<void(PageEvents&)> event;
  };

  std::unordered_map<const WebView*, SimulatedPage*> pages_;
  std::vector<SimulatedPage*> shown_;  // visible pages, the one shown last at the back
  std::vector<Pending> pending_;
  World* hooked_ = nullptr;
};

}  // namespace orvella
