#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/listener_list.h"
#include "platform/web/layout_rect.h"
#include "platform/web/page_error_codes.h"
#include "platform/web/page_host.h"
#include "platform/web/web_view_message.h"

namespace orvella {

class Device;
class Scene;
class World;

// The rectangle from (0, 0) with the screen's width and height.
ScreenRect FullScreenRect(const Device& device);

// An embedded web view: a screen object that loads pages, shows and hides
// them over the scene and hands the app the page's messages, load errors and
// requests to leave. Its page comes from the world's PageHost; the view turns
// a navigation to a message address into a message and keeps it from
// happening.
//
// Every operation is written to the journal, channel "web", as
// "ID create", "ID load URL" (an "authorization" value in its query shown as
// "***"), "ID show", "ID hide",
// "ID toolbar shown=true|false top=true|false", "ID frame full|menu OFFSET",
// "ID clean-cache" and "ID close".
class WebView : public Component, private PageEvents {
 public:
  using HandlerId = ListenerId;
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
  bool loading() const { return loading_; }

  void Show(bool fade = false, WebViewEdge edge = WebViewEdge::None, double duration = 0.4);
  void Hide(bool fade = false, WebViewEdge edge = WebViewEdge::None, double duration = 0.4);
  bool visible() const { return visible_; }

  void ClearCache();

  // Handlers run on the main thread, in the order they were added. One added
  // while an event runs hears the next one; one removed is not called again.
  HandlerId AddPageErrorHandler(PageErrorHandler handler);
  HandlerId AddMessageHandler(MessageHandler handler);
  // The view closes, and its object goes, only when every should-close
  // handler agrees (or none is registered); each one is asked.
  HandlerId AddShouldCloseHandler(ShouldCloseHandler handler);
  void RemoveHandler(HandlerId id);

  bool closed() const { return closed_; }

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  // One event as the handlers hear it: exactly one of the pointers is set.
  struct HandlerCall {
    const std::pair<int, std::string>* error = nullptr;
    const WebViewMessage* message = nullptr;
    bool* mayClose = nullptr;
  };

  void Register();
  void Record(const std::string& text) const;
  void DeliverMessage(const WebViewMessage& message);

  void OnPageLoaded() override;
  void OnPageError(int code, const std::string& message) override;
  void OnNavigation(const std::string& address) override;
  void OnCloseRequested() override;

  std::string id_;
  std::unique_ptr<Page> page_;
  ScreenRect frame_;
  LayoutRect* referenceRect_ = nullptr;
  bool toolbarShown_ = false;
  bool toolbarOnTop_ = true;
  std::string url_;
  bool loading_ = false;
  bool visible_ = false;
  bool closed_ = false;
  ListenerList<WebView&, const HandlerCall&> handlers_;
};

}  // namespace orvella
