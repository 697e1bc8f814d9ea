#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/net/http_types.h"
#include "platform/web/layout_rect.h"
#include "platform/web/page_error_codes.h"
#include "platform/web/web_view_message.h"

namespace orvella {

class Device;
class Scene;
class World;

// A frame on the screen, in pixels from the upper-left corner.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The rectangle from (0, 0) with the screen's width and height.
ScreenRect FullScreenRect(const Device& device);

// Where a web view slides in from or out to when shown or hidden.
enum class WebViewEdge { None, Top, Left, Bottom, Right };

// An embedded web view: a screen object that loads pages, shows and hides
// them over the scene and hands the app the page's messages, load errors and
// requests to leave. The simulated backend fetches pages through the HTTP
// client, so a device without network reports kPageErrorOffline and a host
// that cannot be resolved kPageErrorHostNotFound.
//
// Every operation is written to the journal, channel "web", as
// "ID create", "ID load URL", "ID show", "ID hide",
// "ID toolbar shown=true|false top=true|false", "ID frame full|menu OFFSET",
// "ID clean-cache" and "ID close".
class WebView : public Component {
 public:
  using HandlerId = std::uint64_t;
  using PageErrorHandler = std::function<void(WebView& view, int code, const std::string& message)>;
  using MessageHandler = std::function<void(WebView& view, const WebViewMessage& message)>;
  // Answers whether the web view may close itself.
  using ShouldCloseHandler = std::function<bool(WebView& view)>;

  WebView();
  ~WebView() override;

  // A new root object named `objectName` carrying a hidden web view with the
  // full-screen frame.
  static WebView& Create(Scene& scene, const std::string& objectName = "WebView");

  // Automatic start of media in pages: a setting of every web view of the world.
  static void SetAutomaticMediaStart(World& world, bool allow);
  static bool AutomaticMediaStart(World& world);

  // The visible web view shown most recently; nullptr when none is visible.
  static WebView* ShownOnTop(World& world);

  // Journal name of this web view ("webview1", "webview2"... in creation order).
  const std::string& id() const { return id_; }

  // Set-up, read when a page loads.
  std::string spinnerText;
  bool showSpinnerWhileLoading = true;
  std::string toolbarDoneButtonText;  // empty: the platform's own text
  std::string userAgent;              // empty: the platform's own agent
  bool openLinksInWebView = false;    // links of pages stay inside the web view

  // Frame. With a reference rectangle the view follows it; without one it
  // takes the frame given here. ApplyFrame applies either.
  void SetFrame(ScreenRect frame) { frame_ = frame; }
  ScreenRect frame() const { return frame_; }
  void SetReferenceRect(LayoutRect* rect) { referenceRect_ = rect; }
  LayoutRect* referenceRect() const { return referenceRect_; }
  void ApplyFrame();

  // Toolbar with its done button.
  void SetToolbar(bool show, bool animated, bool onTop, bool adjustInset);
  bool toolbarShown() const { return toolbarShown_; }
  bool toolbarOnTop() const { return toolbarOnTop_; }

  // Loads an address; a load still running is dropped. An address in the
  // message scheme is delivered as a message instead.
  void Load(const std::string& url);
  const std::string& url() const { return url_; }
  bool loading() const { return request_ != kNoRequest; }
  // The body of the last page that loaded.
  const std::string& pageText() const { return pageText_; }

  void Show(bool fade = false, WebViewEdge edge = WebViewEdge::None, double duration = 0.4);
  void Hide(bool fade = false, WebViewEdge edge = WebViewEdge::None, double duration = 0.4);
  bool visible() const { return visible_; }

  void ClearCache();

  // Handlers run on the main thread, in the order they were added.
  HandlerId AddPageErrorHandler(PageErrorHandler handler);
  HandlerId AddMessageHandler(MessageHandler handler);
  HandlerId AddShouldCloseHandler(ShouldCloseHandler handler);
  void RemoveHandler(HandlerId id);

  // ---- Simulated backend: what the page and the user do ----

  // The page navigates to `address`: a message address becomes a message,
  // any other address loads as a page.
  void PageNavigates(const std::string& address);
  // The page sends the message whose query is `query` ("key=value&...").
  void PageSendsMessage(std::string_view query);
  void ReportPageError(int code, const std::string& message);
  // The user asks to leave the page (done button or Back key). The view
  // closes, and its object goes, when every should-close handler agrees
  // (or none is registered).
  void RequestClose();
  bool closed() const { return closed_; }

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  struct Handlers;

  void Register();
  void Record(const std::string& text) const;
  void DeliverMessage(const WebViewMessage& message);
  void Fetch();
  void OnFetched(const HttpResponse& response);
  void CancelFetch();

  std::string id_;
  ScreenRect frame_;
  LayoutRect* referenceRect_ = nullptr;
  bool toolbarShown_ = false;
  bool toolbarOnTop_ = true;
  std::string url_;
  std::string pageText_;
  RequestId request_ = kNoRequest;
  bool visible_ = false;
  bool closed_ = false;
  std::shared_ptr<Handlers> handlers_;
};

}  // namespace orvella
