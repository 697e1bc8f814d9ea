/*
 * Ties a scene object to a page of the world's page engine. Commands go out through page_ and are
 * written to the journal; the page reports back through the private PageEvents methods, which
 * update the state and notify the handlers. Register has to run first, as it gives the view its
 * name, frame and page. Closing on request drops the page before the scene object is destroyed, so
 * later commands find page_ null and only change state and journal.
 */
#include "platform/web/web_view.h"

#include <cmath>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/net/http_journal_text.h"

namespace orvella {
namespace {

// The web views of one world: how many were made (for their names) and the
// automatic media setting.
struct WebViewRegistry {
  int created = 0;
  bool automaticMediaStart = false;
};

WebViewRegistry& Registry(World& world) { return world.ClassState<WebViewRegistry>(); }

const char* Flag(bool value) { return value ? "true" : "false"; }

// Whole offsets are printed as integers: 1234567 stays "1234567", where the stream's six digits
// would give "1.23457e+06". Others keep their fraction, as in "12.5".
std::string OffsetText(float offset) {
  std::ostringstream text;
  if (offset == std::floor(offset))
    text << static_cast<long long>(offset);
  else
    text << offset;
  return text.str();
}

}  // namespace

ScreenRect FullScreenRect(const Device& device) { return {0, 0, device.screenWidth(), device.screenHeight()}; }

WebView::WebView() = default;
WebView::~WebView() = default;

WebView& WebView::Create(Scene& scene, const std::string& objectName) {
  WebView& view = scene.CreateObject(objectName).Add<WebView>();
  view.Register();  // usable at once, also while its scene is being built
  return view;
}

void WebView::SetAutomaticMediaStart(World& world, bool allow) { Registry(world).automaticMediaStart = allow; }
bool WebView::AutomaticMediaStart(World& world) { return Registry(world).automaticMediaStart; }

void WebView::OnCreated() { Register(); }

void WebView::Register() {
  // Both Create and OnCreated come here; a name already given marks the second call, which must
  // not make another page or use up a number.
  if (!id_.empty()) return;
  // Counted up before use, so the first view of a world is "webview1".
  id_ = "webview" + std::to_string(++Registry(world()).created);
  frame_ = FullScreenRect(world().device());
  // The view passes itself twice, as the view and as the receiver of events. The second conversion
  // works only inside the class, because PageEvents is a private base.
  page_ = world().Require<PageHost>().CreatePage(*this, *this);
  Record("create");
}

void WebView::OnDestroyed() { page_.reset(); }

void WebView::Record(const std::string& text) const { world().journal().Record(channel::kWeb, id_ + " " + text); }

void WebView::ApplyFrame() {
  // The reference rectangle wins over frame_, which is kept and applies again once the rectangle
  // is set to null and ApplyFrame is called.
  if (referenceRect_) {
    if (page_) page_->FollowRect(*referenceRect_);
    Record("frame menu " + OffsetText(referenceRect_->offsetMax.y));
    return;
  }
  if (page_) page_->SetFrame(frame_);
  if (frame_ == FullScreenRect(world().device()))
    Record("frame full");
  else
    Record("frame " + std::to_string(frame_.x) + " " + std::to_string(frame_.y) + " " + std::to_string(frame_.width) +
           " " + std::to_string(frame_.height));
}

void WebView::SetToolbar(bool show, bool animated, bool onTop, bool adjustInset) {
  toolbarShown_ = show;
  toolbarOnTop_ = onTop;
  if (page_) page_->SetToolbar(show, animated, onTop, adjustInset);
  Record(std::string("toolbar shown=") + Flag(show) + " top=" + Flag(onTop));
}

void WebView::Load(const std::string& url) {
  Record("load " + JournalAddressText(url));  // a key in the query stays out of the journal
  // A message address never becomes the view's address: the engine hands
  // the navigation back and the page's message is delivered instead.
  const bool message = IsWebViewMessageAddress(url);
  // For a message address url() keeps the page loaded before, and loading_ is false, since no page
  // arrival will follow to clear it.
  if (!message) url_ = url;
  loading_ = !message;
  if (page_)
    page_->Load(url, PageSetup{userAgent, spinnerText, showSpinnerWhileLoading, toolbarDoneButtonText,
                               openLinksInWebView, AutomaticMediaStart(world())});
}

void WebView::Show(bool fade, WebViewEdge edge, double duration) {
  visible_ = true;
  if (page_) page_->Show(fade, edge, duration);
  Record("show");
}

void WebView::Hide(bool fade, WebViewEdge edge, double duration) {
  visible_ = false;
  if (page_) page_->Hide(fade, edge, duration);
  Record("hide");
}

void WebView::ClearCache() {
  if (page_) page_->ClearCache();
  Record("clean-cache");
}

// The three kinds of handler share one list, each in a wrapper that ignores calls without its own
// pointer. One id type and one RemoveHandler therefore serve them all.
WebView::HandlerId WebView::AddPageErrorHandler(PageErrorHandler handler) {
  return handlers_.Add([handler = std::move(handler)](WebView& view, const HandlerCall& call) {
    if (call.error) handler(view, call.error->first, call.error->second);
  });
}

WebView::HandlerId WebView::AddMessageHandler(MessageHandler handler) {
  return handlers_.Add([handler = std::move(handler)](WebView& view, const HandlerCall& call) {
    if (call.message) handler(view, *call.message);
  });
}

WebView::HandlerId WebView::AddShouldCloseHandler(ShouldCloseHandler handler) {
  return handlers_.Add([handler = std::move(handler)](WebView& view, const HandlerCall& call) {
    // Handlers can only turn the answer to false. With answers yes, no, yes the view stays open,
    // and the third is still asked.
    if (call.mayClose && !handler(view)) *call.mayClose = false;
  });
}

void WebView::RemoveHandler(HandlerId id) { handlers_.Remove(id); }

void WebView::OnPageLoaded() { loading_ = false; }

void WebView::OnPageError(int code, const std::string& message) {
  // Cleared before the handlers run, so one that calls Load to try again leaves loading_ true.
  loading_ = false;
  // Lives on this stack frame, so the pointer in the call is good only while Notify runs.
  const std::pair<int, std::string> error{code, message};
  handlers_.Notify(*this, HandlerCall{.error = &error});
}

// An address that does not parse as a message goes through Load, and so updates url_ and the
// journal like a load by the app.
void WebView::OnNavigation(const std::string& address) {
  if (std::optional<WebViewMessage> message = ParseWebViewMessage(address))
    DeliverMessage(*message);
  else
    Load(address);
}

void WebView::DeliverMessage(const WebViewMessage& message) {
  // An oversized message reaches no handler; only its length is logged.
  if (message.tooLong) {
    world().log().Write("Page message dropped: " + std::to_string(message.length) + " bytes, more than " +
                        std::to_string(kMaxWebViewMessageBytes));
    return;
  }
  handlers_.Notify(*this, HandlerCall{.message = &message});
}

void WebView::OnCloseRequested() {
  // A view that has closed neither asks its handlers again nor destroys its object twice.
  if (closed_) return;
  bool mayClose = true;
  handlers_.Notify(*this, HandlerCall{.mayClose = &mayClose});
  if (!mayClose) return;
  // A refusal has returned by now with nothing changed. The state is settled before the page and
  // the object go.
  closed_ = true;
  visible_ = false;
  loading_ = false;
  page_.reset();  // the page hears and reports nothing more
  Record("close");
  sceneObject().scene().Destroy(sceneObject());
}

}  // namespace orvella
