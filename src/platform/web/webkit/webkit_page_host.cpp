/*
 * Drives WebKit views as the app's pages and feeds what they report back into the frame loop. Load
 * turns an address into a WebKit request; WebKit's signals arrive in static handlers, which put
 * closures into a queue shared by the host's pages, and a frame hook runs them in the Events
 * phase. Two counters see to it that a call of Load reports its end once at most. The pages hold a
 * reference to the host's state, so the host has to outlive them.
 */
#include "platform/web/webkit/webkit_page_host.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/engine/device.h"
#include "platform/engine/world.h"
#include "platform/render/ui_layer.h"
#include "platform/web/page_address.h"
#include "platform/web/page_error_codes.h"
#include "platform/web/web_view.h"
#include "platform/web/web_view_message.h"
#include "platform/web/webkit/webkit_load_error.h"
#include "platform/web/webkit/webkit_page_widgets.h"

namespace orvella {
namespace {

// Whether `agent` is a user agent WebKit takes for all its requests: words
// of a product (a token, maybe "/" and a version token) or a comment in
// parentheses, between single blanks.
bool IsProductList(const std::string& agent) {
  auto tokenChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
  };
  if (agent.empty()) return false;
  size_t i = 0;
  while (i < agent.size()) {
    if (agent[i] == '(') {
      // The first ')' ends the comment, so a nested one such as "(a (b))" is refused: another ')'
      // follows where a blank is due.
      const size_t close = agent.find(')', i);
      if (close == std::string::npos) return false;
      i = close + 1;
    } else {
      const size_t start = i;
      while (i < agent.size() && (tokenChar(agent[i]) || (agent[i] == '/' && i > start))) ++i;
      // Nothing was read, so the character cannot begin a word: a second blank, say, or a leading
      // '/'.
      if (i == start) return false;
    }
    // Steps over the one blank between words. A blank at the very end passes here and is caught by
    // the last check.
    if (i < agent.size() && agent[i++] != ' ') return false;
  }
  return agent.back() != ' ';
}

// Only navigations reach the app through the message scheme: a page that
// fetches from it as a resource gets nothing.
void RefuseMessageResource(WebKitURISchemeRequest* request, gpointer) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED, "not a resource");
  webkit_uri_scheme_request_finish_error(request, error);
  // The call above does not take the error over, so it is freed here.
  g_error_free(error);
}

// A menu-area page: the screen, its top edge moved down by the layout
// rectangle's upper offset (in UI-layer units), its sides and bottom by the
// others, kept on the screen.
ScreenRect MenuAreaFrame(const LayoutRect& rect, int width, int height) {
  const float scale = UiLayerFrame::For(width, height).scale;
  auto clamp = [](float v, int hi) { return std::clamp(static_cast<int>(v), 0, hi); };
  const int left = clamp(rect.offsetMin.x * scale, width);
  const int right = clamp(static_cast<float>(width) + rect.offsetMax.x * scale, width);
  // The offsets count upwards while the screen's y counts down, hence the minus: at scale 2 an
  // offsetMax.y of -50 puts the top at pixel 100.
  const int top = clamp(-rect.offsetMax.y * scale, height);
  const int bottom = clamp(static_cast<float>(height) - rect.offsetMin.y * scale, height);
  // Edges that meet or cross still give a size of 1, not zero or less.
  return {left, top, std::max(right - left, 1), std::max(bottom - top, 1)};
}

}  // namespace

// What the host shares with its pages. It holds one reference each to the context and the
// authority, dropped by the host's destructor. The page pointers are not owned; a page takes
// itself out of the map and the shown list when it is destroyed.
struct WebKitPageHost::State {
  WebKitPageSettings settings;
  WebKitWebContext* context = nullptr;
  GTlsCertificate* authority = nullptr;  // the content server's CA, when given
  // The current page of each view; a second page made for the same view takes the entry over.
  std::unordered_map<const WebView*, WebKitPage*> pages;
  struct Pending {
    WebKitPage* page;  // nullptr once the page is gone
    std::function<void(PageEvents&)> event;
  };
  std::vector<Pending> pending;
  std::vector<WebKitPage*> shown;  // visible pages, the one shown last at the back
  // The world whose frames already empty the queue; used only for comparison.
  World* hooked = nullptr;

  void Later(WebKitPage* page, std::function<void(PageEvents&)> event) {
    pending.push_back({page, std::move(event)});
  }
};

// Stands between one WebKit view and one PageEvents. The signal handlers get the page's address as
// their data, so it must not change while they are connected.
class WebKitPageHost::WebKitPage final : public Page {
 public:
  WebKitPage(State& state, WebView& view, PageEvents& events)
      : state_(state), view_(view), events_(events),
        widgets_(GTK_OVERLAY(state.settings.overlay), state.context, [this] { RequestClose(); }) {
    WebKitWebView* web = widgets_.web();
    g_signal_connect(web, "decide-policy", G_CALLBACK(&WebKitPage::OnDecidePolicy), this);
    g_signal_connect(web, "load-changed", G_CALLBACK(&WebKitPage::OnLoadChanged), this);
    g_signal_connect(web, "load-failed", G_CALLBACK(&WebKitPage::OnLoadFailed), this);
    g_signal_connect(web, "load-failed-with-tls-errors", G_CALLBACK(&WebKitPage::OnTlsErrors), this);
    SetFrame(FullScreenRect(view.world().device()));
  }
  ~WebKitPage() override {
    // The widgets are destroyed after this body, so the handlers go first: a signal sent while the
    // view is torn down would otherwise reach a page that is half gone.
    g_signal_handlers_disconnect_by_data(widgets_.web(), this);
    // The view may have a newer page by now, whose entry has to stay.
    if (auto it = state_.pages.find(&view_); it != state_.pages.end() && it->second == this) state_.pages.erase(it);
    for (State::Pending& p : state_.pending)
      if (p.page == this) p.page = nullptr;
    std::erase(state_.shown, this);
  }

  PageEvents& events() const { return events_; }
  WebKitWebView* web() const { return widgets_.web(); }

  void Load(const std::string& url, const PageSetup& setup) override {
    ++load_;  // what the last load's signals still say no longer counts
    if (IsWebViewMessageAddress(url)) {
      // WebKit is not asked to load a message address; it is queued in the same way as a
      // navigation that the page itself began.
      Later([url](PageEvents& e) { e.OnNavigation(url); });
      return;
    }
    if (!IsPageAddress(url)) {
      Later([](PageEvents& e) { e.OnPageError(kPageErrorUnsupportedAddress, "The address is not supported."); });
      return;
    }
    if (view_.world().device().reachability() == Reachability::None) {
      // load_ has already moved past loading_, so EndLoad turns away whatever the stop sets off,
      // and the app hears only of the missing network.
      webkit_web_view_stop_loading(web());
      Later([](PageEvents& e) { e.OnPageError(kPageErrorOffline, "The device is offline."); });
      return;
    }
    openLinksInside_ = setup.openLinksInWebView;
    WebKitSettings* settings = webkit_web_view_get_settings(web());
    userAgent_ = setup.userAgent;
    // Null puts WebKit's default agent back, so the agent of an earlier load does not linger.
    webkit_settings_set_user_agent(settings, IsProductList(userAgent_) ? userAgent_.c_str() : nullptr);
    webkit_settings_set_media_playback_requires_user_gesture(settings, !setup.automaticMediaStart);
    widgets_.SetToolbarText(setup.toolbarDoneButtonText);
    widgets_.ShowSpinner(setup.showSpinnerWhileLoading, setup.spinnerText);
    // From here the two counters agree, which is what lets EndLoad accept a report. They are set
    // before the request goes out, so that any signal it causes finds the load running.
    loading_ = load_;
    restarting_ = false;
    LoadRequest(web(), url.c_str());
  }
  void Show(bool fade, WebViewEdge, double duration) override {
    // Taken out first, so that showing a visible page again moves it to the back without a second
    // entry.
    std::erase(state_.shown, this);
    state_.shown.push_back(this);
    widgets_.Show(fade, duration);
  }
  void Hide(bool fade, WebViewEdge, double duration) override {
    std::erase(state_.shown, this);
    widgets_.Hide(fade, duration);
  }
  void RequestClose() { Later([](PageEvents& e) { e.OnCloseRequested(); }); }
  void SetFrame(ScreenRect frame) override { widgets_.Place(frame); }
  void FollowRect(const LayoutRect& rect) override {
    const Device& device = view_.world().device();
    // The frame is worked out from the screen size at the time of the call; neither the rectangle
    // nor the size is kept, so a change of either needs another call.
    widgets_.Place(MenuAreaFrame(rect, device.screenWidth(), device.screenHeight()));
  }
  void SetToolbar(bool show, bool, bool onTop, bool) override { widgets_.SetToolbar(show, onTop); }
  void ClearCache() override {
    // The data manager belongs to the context, so this empties the caches for all pages of the
    // host. Cookies and other stored data stay. The 0 means data of any age, and nothing waits for
    // the clearing to end.
    webkit_website_data_manager_clear(webkit_web_context_get_website_data_manager(state_.context),
                                      static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE |
                                                                          WEBKIT_WEBSITE_DATA_DISK_CACHE),
                                      0, nullptr, nullptr, nullptr);
  }

 private:
  void Later(std::function<void(PageEvents&)> event) { state_.Later(this, std::move(event)); }

  // The page's own request carries the app's user agent as it is, even one
  // that WebKit would refuse as its agent for every request.
  void LoadRequest(WebKitWebView* web, const char* url) {
    WebKitURIRequest* request = webkit_uri_request_new(url);
    if (!userAgent_.empty())
      soup_message_headers_replace(webkit_uri_request_get_http_headers(request), "User-Agent", userAgent_.c_str());
    webkit_web_view_load_request(web, request);
    g_object_unref(request);
  }

  // The load that a failure or an arrival reports, once.
  bool EndLoad() {
    // A first load sets both counters to 1. If it fails, loading_ drops to 0, so the finished
    // signal that WebKit sends after a failure compares 0 with 1 and no page-loaded event follows
    // the error. A link followed after the load has ended is not reported either, for the same
    // reason.
    if (loading_ != load_) return false;
    loading_ = 0;
    widgets_.ShowSpinner(false, {});
    return true;
  }
  void Fail(int code, std::string message) {
    if (!EndLoad()) return;
    Later([code, message = std::move(message)](PageEvents& e) { e.OnPageError(code, message); });
  }

  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self) {
    auto* page = static_cast<WebKitPage*>(self);
    // Other decisions, such as those on a response, are left to WebKit: FALSE lets its default
    // handler run.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
      return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (IsWebViewMessageAddress(uri)) {
      // The decision is answered here, and TRUE then keeps the default handler from answering it
      // too.
      webkit_policy_decision_ignore(decision);
      page->Later([uri](PageEvents& e) { e.OnNavigation(uri); });
      return TRUE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      // No second window: a link kept inside opens in this view, any other
      // stays where it is.
      webkit_policy_decision_ignore(decision);
      // This does not go through Load, so the counters stay as they are and the app's user agent
      // header is not added to the request.
      if (page->openLinksInside_) webkit_web_view_load_uri(page->web(), uri.c_str());
      return TRUE;
    }
    return FALSE;
  }

  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    auto* page = static_cast<WebKitPage*>(self);
    if (event != WEBKIT_LOAD_FINISHED) return;
    // loading_ still equals load_ during a restart, so without this check EndLoad would take the
    // end of the stopped load for the arrival of the page.
    if (page->restarting_) {
      page->restarting_ = false;  // the end of the load the certificate stopped, not of the page
      return;
    }
    if (page->EndLoad()) page->Later([](PageEvents& e) { e.OnPageLoaded(); });
  }

  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self) {
    auto* page = static_cast<WebKitPage*>(self);
    // No value means that the load was stopped on purpose, and then no error is queued.
    if (auto failure = PageErrorOfLoadFailure(g_quark_to_string(error->domain), error->code))
      page->Fail(failure->code, std::move(failure->message));
    return TRUE;  // no error page of WebKit's own: the app shows its own
  }

  // The content server's certificate is trusted when it chains to the app's
  // authority for the host asked for; the load then starts again.
  static gboolean OnTlsErrors(WebKitWebView* web, gchar* uri, GTlsCertificate* certificate, GTlsCertificateFlags,
                              gpointer self) {
    auto* page = static_cast<WebKitPage*>(self);
    GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
    const char* host = parsed ? g_uri_get_host(parsed) : nullptr;
    bool trusted = false;
    // Without a host in the address, or without an authority, the answer stays false and the load
    // fails.
    if (host && page->state_.authority) {
      // g_uri_get_port gives -1 when the address names no port; that becomes 0 before the cast to
      // 16 bits.
      GSocketConnectable* identity = g_network_address_new(host, static_cast<guint16>(std::max(g_uri_get_port(parsed), 0)));
      // Zero means that no check failed. The identity makes the host name part of the check; the
      // flags that WebKit passed in are not consulted.
      trusted = g_tls_certificate_verify(certificate, identity, page->state_.authority) == 0;
      g_object_unref(identity);
    }
    if (trusted) {
      // This has to come before the new request, or WebKit would stop that one over the same
      // certificate.
      webkit_web_context_allow_tls_certificate_for_host(page->state_.context, certificate, host);
      page->restarting_ = true;
      page->LoadRequest(web, uri);
    } else {
      page->Fail(kPageErrorCannotConnect, "The server's certificate is not trusted.");
    }
    // host points into parsed, so the release waits until after its last use.
    if (parsed) g_uri_unref(parsed);
    return TRUE;
  }

  State& state_;
  WebView& view_;
  PageEvents& events_;
  WebKitPageWidgets widgets_;
  // Set by Load; it decides only what becomes of links that ask for a new window.
  bool openLinksInside_ = false;
  bool restarting_ = false;  // a trusted certificate's load starts again
  std::string userAgent_;   // of the load running; empty: WebKit's
  unsigned load_ = 0;     // loads asked for
  unsigned loading_ = 0;  // the load running, 0 for none
};

WebKitPageHost::WebKitPageHost(WebKitPageSettings settings) : state_(std::make_unique<State>()) {
  state_->settings = std::move(settings);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new_ephemeral();
  webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_NO_PROXY, nullptr);
  state_->context = webkit_web_context_new_with_website_data_manager(data);
  // The context holds its own reference from here on.
  g_object_unref(data);
  // The sandbox has to be chosen before the context starts its first web process, and so before
  // any page is made.
  webkit_web_context_set_sandbox_enabled(state_->context, SandboxEnabled());
  // WebKit wants a string ended by NUL, which a string_view does not promise, hence the copy. It
  // lives until the call returns.
  webkit_web_context_register_uri_scheme(state_->context, std::string(kWebViewMessageScheme).c_str(),
                                         &RefuseMessageResource, nullptr, nullptr);
  // A file that cannot be read leaves the authority null, as if none had been given.
  if (!state_->settings.caFile.empty())
    state_->authority = g_tls_certificate_new_from_file(state_->settings.caFile.c_str(), nullptr);
}

// Pages reach into the state in their own destructors, so they have to be gone by now.
WebKitPageHost::~WebKitPageHost() {
  if (state_->authority) g_object_unref(state_->authority);
  g_object_unref(state_->context);
}

// True means that the request was queued, not that the page has closed. Until it is hidden or
// destroyed the page stays on top, and another call asks it again.
bool WebKitPageHost::RequestCloseOfTopPage() {
  if (state_->shown.empty()) return false;
  state_->shown.back()->RequestClose();
  return true;
}

bool WebKitPageHost::SandboxEnabled() { return ::geteuid() != 0; }

std::unique_ptr<Page> WebKitPageHost::CreatePage(WebView& view, PageEvents& events) {
  // One hook serves all pages of a world, so it is added only when the world differs from the last
  // one hooked. It holds a bare pointer to the state, which has to live for as long as the hook
  // can run.
  if (state_->hooked != &view.world()) {
    state_->hooked = &view.world();
    view.world().AddFrameHook(FramePhase::Events, [state = state_.get()] {
      for (State::Pending& p : std::exchange(state->pending, {}))
        if (p.page) p.event(p.page->events());
    });
  }
  auto page = std::make_unique<WebKitPage>(*state_, view, events);
  state_->pages[&view] = page.get();
  return page;
}

void WebKitPageHost::RunScript(const WebView& view, const std::string& script) {
  auto it = state_->pages.find(&view);
  if (it == state_->pages.end()) return;
  // With no callback given, neither the script's result nor its error comes back. The -1 tells
  // WebKit to read the text up to its NUL.
  webkit_web_view_evaluate_javascript(it->second->web(), script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

std::string WebKitPageHost::PageAddress(const WebView& view) const {
  auto it = state_->pages.find(&view);
  if (it == state_->pages.end()) return {};
  // WebKit gives null for a view that has loaded nothing yet.
  const char* uri = webkit_web_view_get_uri(it->second->web());
  return uri ? uri : "";
}

}  // namespace orvella
