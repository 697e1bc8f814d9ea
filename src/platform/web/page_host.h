#pragma once
#include <memory>
#include <string>

#include "platform/web/layout_rect.h"

namespace orvella {

class WebView;

// A frame on the screen, in pixels from the upper-left corner.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Where a web view slides in from or out to when shown or hidden.
enum class WebViewEdge { None, Top, Left, Bottom, Right };

// How a page is presented while it loads, read at each load.
struct PageSetup {
  std::string userAgent;  // empty: the engine's own agent
  std::string spinnerText;
  bool showSpinnerWhileLoading = true;
  std::string toolbarDoneButtonText;  // empty: the engine's own text
  bool openLinksInWebView = false;
  bool automaticMediaStart = false;
};

// What a page tells the web view that owns it. A page engine calls these on
// the main thread only (an engine that works on threads of its own hands its
// results over in the world's Events phase), in the order they happened, and
// never once the page is destroyed.
class PageEvents {
 public:
  virtual ~PageEvents() = default;
  // The page of the last load has arrived.
  virtual void OnPageLoaded() = 0;
  // A load failed, or the page reports an error: one of the kPageError* codes
  // and a text for the user.
  virtual void OnPageError(int code, const std::string& message) = 0;
  // The page navigates to `address`, or a load of a message address is
  // about to happen; the view decides whether it becomes a message.
  virtual void OnNavigation(const std::string& address) = 0;
  // The user asks to leave the page (done button or Back key).
  virtual void OnCloseRequested() = 0;
};

// One page of a page engine, owned by its web view. All calls come from the
// main thread; none of them reports an error directly: failures arrive as
// OnPageError.
class Page {
 public:
  virtual ~Page() = default;
  // Loads `url`; a load still running is dropped and reports nothing more.
  virtual void Load(const std::string& url, const PageSetup& setup) = 0;
  virtual void Show(bool fade, WebViewEdge edge, double duration) = 0;
  virtual void Hide(bool fade, WebViewEdge edge, double duration) = 0;
  // The page takes this frame, or follows a layout rectangle of the scene.
  virtual void SetFrame(ScreenRect frame) = 0;
  virtual void FollowRect(const LayoutRect& rect) = 0;
  virtual void SetToolbar(bool show, bool animated, bool onTop, bool adjustInset) = 0;
  virtual void ClearCache() = 0;
};

// What a web view needs of a page engine: a page per view. The world holds
// one as its service; a web view makes its page when it joins its world.
class PageHost {
 public:
  virtual ~PageHost() = default;
  // A hidden page for `view` that reports to `events` until it is destroyed.
  virtual std::unique_ptr<Page> CreatePage(WebView& view, PageEvents& events) = 0;
  // The markup of the page `view` shows, for a drawn frame that no page
  // engine paints; empty for an engine that draws its pages itself.
  virtual std::string ShownMarkup(const WebView& /*view*/) const { return {}; }
};

}  // namespace orvella
