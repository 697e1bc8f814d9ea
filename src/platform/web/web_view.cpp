#include "platform/web/web_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/net/http_client.h"

namespace orvella {
namespace {

// The web views of one world: names, the automatic media setting, which
// visible view is on top, and page events waiting for the next frame.
struct WebViewRegistry {
  int created = 0;
  bool automaticMediaStart = false;
  bool hooked = false;
  std::vector<WebView*> shown;  // visible views, the one shown last at the back
  struct Pending {
    WebView* view;
    std::function<void()> deliver;
  };
  std::vector<Pending> pending;

  void DeliverPending() {
    for (Pending& event : std::exchange(pending, {}))
      if (event.view) event.deliver();
  }
  void Forget(WebView* view) {
    std::erase(shown, view);
    for (Pending& event : pending)
      if (event.view == view) event.view = nullptr;
  }
};

WebViewRegistry& Registry(World& world) {
  WebViewRegistry& registry = world.ClassState<WebViewRegistry>();
  if (!registry.hooked) {
    registry.hooked = true;
    world.AddFrameHook(FramePhase::Events, [&registry] { registry.DeliverPending(); });
  }
  return registry;
}

const char* Flag(bool value) { return value ? "true" : "false"; }

std::string OffsetText(float offset) {
  std::ostringstream text;
  if (offset == std::floor(offset))
    text << static_cast<long long>(offset);
  else
    text << offset;
  return text.str();
}

// Schemes are read without regard to case, as browsers read them.
bool IsPageAddress(const std::string& url) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https";
}

struct PageError {
  int code;
  const char* message;
};

PageError PageErrorOf(TransportFailure failure) {
  switch (failure) {
    case TransportFailure::Offline: return {kPageErrorOffline, "The device is offline."};
    case TransportFailure::HostNotFound: return {kPageErrorHostNotFound, "The server's host name was not found."};
    case TransportFailure::TimedOut: return {kPageErrorTimedOut, "The request timed out."};
    default: return {kPageErrorCannotConnect, "Could not connect to the server."};
  }
}

}  // namespace

struct WebView::Handlers {
  HandlerId lastId = 0;
  std::vector<std::pair<HandlerId, PageErrorHandler>> pageError;
  std::vector<std::pair<HandlerId, MessageHandler>> message;
  std::vector<std::pair<HandlerId, ShouldCloseHandler>> shouldClose;
};

ScreenRect FullScreenRect(const Device& device) { return {0, 0, device.screenWidth(), device.screenHeight()}; }

WebView::WebView() : handlers_(std::make_shared<Handlers>()) {}
WebView::~WebView() = default;

WebView& WebView::Create(Scene& scene, const std::string& objectName) {
  WebView& view = scene.CreateObject(objectName).Add<WebView>();
  view.Register();  // usable at once, also while its scene is being built
  return view;
}

void WebView::SetAutomaticMediaStart(World& world, bool allow) { Registry(world).automaticMediaStart = allow; }
bool WebView::AutomaticMediaStart(World& world) { return Registry(world).automaticMediaStart; }

WebView* WebView::ShownOnTop(World& world) {
  const auto& shown = Registry(world).shown;
  return shown.empty() ? nullptr : shown.back();
}

void WebView::OnCreated() { Register(); }

void WebView::Register() {
  if (!id_.empty()) return;
  id_ = "webview" + std::to_string(++Registry(world()).created);
  frame_ = FullScreenRect(world().device());
  Record("create");
}

void WebView::OnDestroyed() {
  CancelFetch();
  Registry(world()).Forget(this);
}

void WebView::Record(const std::string& text) const { world().journal().Record(channel::kWeb, id_ + " " + text); }

void WebView::ApplyFrame() {
  if (referenceRect_)
    Record("frame menu " + OffsetText(referenceRect_->offsetMax.y));
  else if (frame_ == FullScreenRect(world().device()))
    Record("frame full");
  else
    Record("frame " + std::to_string(frame_.x) + " " + std::to_string(frame_.y) + " " + std::to_string(frame_.width) +
           " " + std::to_string(frame_.height));
}

void WebView::SetToolbar(bool show, bool /*animated*/, bool onTop, bool /*adjustInset*/) {
  toolbarShown_ = show;
  toolbarOnTop_ = onTop;
  Record(std::string("toolbar shown=") + Flag(show) + " top=" + Flag(onTop));
}

void WebView::Load(const std::string& url) {
  CancelFetch();
  Record("load " + url);
  if (std::optional<WebViewMessage> message = ParseWebViewMessage(url)) {
    // Navigation to a message address never happens; the page's message does.
    Registry(world()).pending.push_back({this, [this, m = std::move(*message)] { DeliverMessage(m); }});
    return;
  }
  url_ = url;
  if (!IsPageAddress(url)) {
    Registry(world()).pending.push_back(
        {this, [this] { ReportPageError(kPageErrorUnsupportedAddress, "The address is not supported."); }});
    return;
  }
  Fetch();
}

void WebView::Fetch() {
  HttpRequest request;
  request.url = url_;
  if (!userAgent.empty()) request.headers.emplace_back("User-Agent", userAgent);
  request_ = world().Require<HttpClient>().Send(std::move(request),
                                                [this](const HttpResponse& response) { OnFetched(response); });
}

void WebView::OnFetched(const HttpResponse& response) {
  request_ = kNoRequest;
  if (response.hasResponse) {
    // Like a browser, a page with an error status is still a page.
    pageText_ = response.body;
    return;
  }
  const PageError error = PageErrorOf(response.failure);
  ReportPageError(error.code, error.message);
}

void WebView::CancelFetch() {
  if (request_ == kNoRequest) return;
  if (HttpClient* http = world().service<HttpClient>()) http->Cancel(request_);
  request_ = kNoRequest;
}

void WebView::Show(bool /*fade*/, WebViewEdge /*edge*/, double /*duration*/) {
  visible_ = true;
  auto& shown = Registry(world()).shown;
  std::erase(shown, this);
  shown.push_back(this);
  Record("show");
}

void WebView::Hide(bool /*fade*/, WebViewEdge /*edge*/, double /*duration*/) {
  visible_ = false;
  std::erase(Registry(world()).shown, this);
  Record("hide");
}

void WebView::ClearCache() { Record("clean-cache"); }

WebView::HandlerId WebView::AddPageErrorHandler(PageErrorHandler handler) {
  handlers_->pageError.emplace_back(++handlers_->lastId, std::move(handler));
  return handlers_->lastId;
}

WebView::HandlerId WebView::AddMessageHandler(MessageHandler handler) {
  handlers_->message.emplace_back(++handlers_->lastId, std::move(handler));
  return handlers_->lastId;
}

WebView::HandlerId WebView::AddShouldCloseHandler(ShouldCloseHandler handler) {
  handlers_->shouldClose.emplace_back(++handlers_->lastId, std::move(handler));
  return handlers_->lastId;
}

void WebView::RemoveHandler(HandlerId id) {
  auto matches = [id](const auto& entry) { return entry.first == id; };
  std::erase_if(handlers_->pageError, matches);
  std::erase_if(handlers_->message, matches);
  std::erase_if(handlers_->shouldClose, matches);
}

void WebView::PageNavigates(const std::string& address) {
  if (std::optional<WebViewMessage> message = ParseWebViewMessage(address))
    DeliverMessage(*message);
  else
    Load(address);
}

void WebView::DeliverMessage(const WebViewMessage& message) {
  if (message.tooLong) {
    world().log().Write("Page message dropped: " + std::to_string(message.length) + " bytes, more than " +
                        std::to_string(kMaxWebViewMessageBytes));
    return;
  }
  // Handlers run on a copy: one of them may add or remove handlers.
  const auto handlers = handlers_;
  for (const auto& [id, handler] : std::vector(handlers->message)) handler(*this, message);
}

void WebView::PageSendsMessage(std::string_view query) {
  PageNavigates(std::string(kWebViewMessageScheme) + "://page?" + std::string(query));
}

void WebView::ReportPageError(int code, const std::string& message) {
  const auto handlers = handlers_;
  for (const auto& [id, handler] : std::vector(handlers->pageError)) handler(*this, code, message);
}

void WebView::RequestClose() {
  if (closed_) return;
  const auto handlers = handlers_;
  bool mayClose = true;
  for (const auto& [id, handler] : std::vector(handlers->shouldClose))
    if (!handler(*this)) mayClose = false;
  if (!mayClose) return;
  closed_ = true;
  visible_ = false;
  CancelFetch();
  Registry(world()).Forget(this);
  Record("close");
  sceneObject().scene().Destroy(sceneObject());
}

}  // namespace orvella
