#pragma once
// Inside the WebKit backend only: GTK types stay behind webkit_page_host.h.
#include <functional>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/web/page_host.h"

namespace orvella {

// The widgets of one page over the window: a box at the page's frame
// holding the toolbar with its done button (at the top or the bottom) and
// the WebKit view, with the spinner and its text over the view while a page
// loads. Hidden at first. Show and hide fade the whole box over the given
// seconds when asked to, on GTK's frame clock. Main thread only.
class WebKitPageWidgets {
 public:
  // `done` runs when the done button is pressed.
  WebKitPageWidgets(GtkOverlay* overlay, WebKitWebContext* context, std::function<void()> done);
  WebKitPageWidgets(const WebKitPageWidgets&) = delete;
  WebKitPageWidgets& operator=(const WebKitPageWidgets&) = delete;
  ~WebKitPageWidgets();

  WebKitWebView* web() const { return web_; }

  void Place(ScreenRect frame);
  void SetToolbar(bool show, bool onTop);
  void SetToolbarText(const std::string& doneText);  // empty: "Done"
  void ShowSpinner(bool show, const std::string& text);
  void Show(bool fade, double seconds);
  void Hide(bool fade, double seconds);

 private:
  void FadeTo(double opacity, double seconds);
  static gboolean OnTick(GtkWidget* widget, GdkFrameClock* clock, gpointer self);

  GtkOverlay* overlay_;
  GtkWidget* frame_;    // vertical box: toolbar and page
  GtkWidget* toolbar_;  // the done button's strip
  GtkWidget* done_;
  GtkWidget* spinnerBox_;
  GtkWidget* spinner_;
  GtkWidget* spinnerLabel_;
  WebKitWebView* web_;
  std::function<void()> onDone_;
  guint tick_ = 0;
  double fadeFrom_ = 0, fadeTo_ = 0, fadeSeconds_ = 0;
  gint64 fadeStart_ = 0;  // frame-clock microseconds; 0 until the first tick
};

}  // namespace orvella
