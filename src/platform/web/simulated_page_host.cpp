/*
 * Plays a page engine without drawing anything. Load takes one of two paths: a page address is
 * fetched over the world's HTTP client and reported when the response comes, while a message
 * address or an unsupported one is queued with Later and reported by DeliverLater from a frame
 * hook. The host keeps plain pointers to pages that the web views own, so a page takes itself out
 * of the host's records in its destructor. The calls that play the page or the user look up the
 * view's page and report to it directly.
 */
#include "platform/web/simulated_page_host.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/engine/world.h"
#include "platform/net/http_client.h"
#include "platform/web/page_address.h"
#include "platform/web/page_error_codes.h"
#include "platform/web/web_view.h"
#include "platform/web/web_view_message.h"

namespace orvella {
namespace {

struct PageError {
  int code;
  const char* message;
};

// Failures without a case of their own count as a failed connection.
PageError PageErrorOf(TransportFailure failure) {
  switch (failure) {
    case TransportFailure::Offline: return {kPageErrorOffline, "The device is offline."};
    case TransportFailure::HostNotFound: return {kPageErrorHostNotFound, "The server's host name was not found."};
    case TransportFailure::TimedOut: return {kPageErrorTimedOut, "The request timed out."};
    default: return {kPageErrorCannotConnect, "Could not connect to the server."};
  }
}

}  // namespace

class SimulatedPageHost::SimulatedPage final : public Page {
 public:
  SimulatedPage(SimulatedPageHost& host, WebView& view, PageEvents& events)
      : host_(host), view_(view), events_(events) {}
  // The fetch callback holds a bare `this` and the host holds bare pointers, so both have to be
  // released before the page goes.
  ~SimulatedPage() override {
    CancelFetch();
    host_.Forget(*this);
  }

  WebView& view() const { return view_; }
  PageEvents& events() const { return events_; }
  const std::string& text() const { return text_; }

  void Load(const std::string& url, const PageSetup& setup) override {
    // Comes first whatever the new address is, so a message address or an unsupported one also
    // drops the running fetch.
    CancelFetch();
    if (IsWebViewMessageAddress(url)) {
      host_.Later(*this, [url](PageEvents& events) { events.OnNavigation(url); });
    } else if (!IsPageAddress(url)) {
      host_.Later(*this, [](PageEvents& events) {
        events.OnPageError(kPageErrorUnsupportedAddress, "The address is not supported.");
      });
    } else {
      Fetch(url, setup.userAgent);
    }
  }
  void Show(bool, WebViewEdge, double) override {
    // Taken out first so that a page is listed once: showing A, B and then A again leaves B, A,
    // with A on top.
    std::erase(host_.shown_, this);
    host_.shown_.push_back(this);
  }
  void Hide(bool, WebViewEdge, double) override { std::erase(host_.shown_, this); }
  void SetFrame(ScreenRect) override {}
  void FollowRect(const LayoutRect&) override {}
  void SetToolbar(bool, bool, bool, bool) override {}
  void ClearCache() override {}

 private:
  void Fetch(const std::string& url, const std::string& userAgent) {
    HttpRequest request;
    request.url = url;
    if (!userAgent.empty()) request.headers.emplace_back("User-Agent", userAgent);
    http_ = &view_.world().Require<HttpClient>();
    request_ = http_->Send(std::move(request), [this](const HttpResponse& response) { OnFetched(response); });
  }

  void OnFetched(const HttpResponse& response) {
    // Cleared before the events run: a handler may start another load, which would otherwise try
    // to cancel this finished request.
    request_ = kNoRequest;
    if (response.hasResponse) {
      // Like a browser, a page with an error status is still a page.
      text_ = response.body;
      events_.OnPageLoaded();
      return;
    }
    const PageError error = PageErrorOf(response.failure);
    events_.OnPageError(error.code, error.message);
  }

  void CancelFetch() {
    if (request_ == kNoRequest) return;
    http_->Cancel(request_);
    request_ = kNoRequest;
  }

  SimulatedPageHost& host_;
  WebView& view_;
  PageEvents& events_;
  std::string text_;
  HttpClient* http_ = nullptr;  // the client request_ went through
  RequestId request_ = kNoRequest;
};

SimulatedPageHost::SimulatedPageHost() = default;
SimulatedPageHost::~SimulatedPageHost() = default;

std::unique_ptr<Page> SimulatedPageHost::CreatePage(WebView& view, PageEvents& events) {
  // The frame hook has to exist before the new page can queue anything.
  Hook(view.world());
  auto page = std::make_unique<SimulatedPage>(*this, view, events);
  // The host only notes the page; ownership goes to the caller. A second page for the same view
  // takes over the entry.
  pages_[&view] = page.get();
  return page;
}

void SimulatedPageHost::Hook(World& world) {
  // One hook per world is enough, however many pages are made; a second one would run the delivery
  // twice a frame.
  if (hooked_ == &world) return;
  hooked_ = &world;
  world.AddFrameHook(FramePhase::Events, [this] { DeliverLater(); });
}

// Queued rather than called, so the view does not hear the outcome while it is still inside its
// own Load.
void SimulatedPageHost::Later(SimulatedPage& page, std::function<void(PageEvents&)> event) {
  pending_.push_back({&page, std::move(event)});
}

void SimulatedPageHost::DeliverLater() {
  for (Pending& p : std::exchange(pending_, {}))
    if (p.page) p.event(p.page->events());
}

void SimulatedPageHost::Forget(SimulatedPage& page) {
  // The entry may already belong to a newer page of the same view, which must keep it.
  if (auto it = pages_.find(&page.view()); it != pages_.end() && it->second == &page) pages_.erase(it);
  std::erase(shown_, &page);
  for (Pending& p : pending_)
    if (p.page == &page) p.page = nullptr;
}

// Null for a view without a page; the callers below then do nothing.
PageEvents* SimulatedPageHost::EventsOf(const WebView& view) const {
  auto it = pages_.find(&view);
  return it == pages_.end() ? nullptr : &it->second->events();
}

void SimulatedPageHost::PageNavigates(const WebView& view, const std::string& address) {
  if (PageEvents* events = EventsOf(view)) events->OnNavigation(address);
}

// Wraps the query in a full message address and sends it as a navigation, so "a=1" ends in
// "://page?a=1" and takes the same path through the view as a real one.
void SimulatedPageHost::PageSendsMessage(const WebView& view, std::string_view query) {
  PageNavigates(view, std::string(kWebViewMessageScheme) + "://page?" + std::string(query));
}

void SimulatedPageHost::ReportPageError(const WebView& view, int code, const std::string& message) {
  if (PageEvents* events = EventsOf(view)) events->OnPageError(code, message);
}

void SimulatedPageHost::RequestClose(const WebView& view) {
  if (PageEvents* events = EventsOf(view)) events->OnCloseRequested();
}

WebView* SimulatedPageHost::ShownOnTop() const { return shown_.empty() ? nullptr : &shown_.back()->view(); }

const std::string& SimulatedPageHost::PageText(const WebView& view) const {
  // Static, because the function returns a reference that has to outlive the call.
  static const std::string kNone;
  auto it = pages_.find(&view);
  return it == pages_.end() ? kNone : it->second->text();
}

}  // namespace orvella
