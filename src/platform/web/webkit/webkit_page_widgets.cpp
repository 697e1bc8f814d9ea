/*
 * Builds the GTK widgets of one page and places, shows and fades them. The outer box carries
 * everything: its margins give the position, its size request the size and its opacity the fade.
 * Show and Hide both end in FadeTo, which either sets the final state at once or starts a tick
 * callback that OnTick carries on frame by frame. tick_ is nonzero just while such a fade runs.
 */
#include "platform/web/webkit/webkit_page_widgets.h"

#include <algorithm>
#include <utility>

namespace orvella {

WebKitPageWidgets::WebKitPageWidgets(GtkOverlay* overlay, WebKitWebContext* context, std::function<void()> done)
    : overlay_(overlay), onDone_(std::move(done)) {
  frame_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  // With the default fill alignment the box would be stretched over the overlay, whatever size
  // Place asks for.
  gtk_widget_set_halign(frame_, GTK_ALIGN_START);
  gtk_widget_set_valign(frame_, GTK_ALIGN_START);
  // A show_all on the window must not reveal a hidden page. Such a call stops at this box, so the
  // widgets inside are shown one by one.
  gtk_widget_set_no_show_all(frame_, TRUE);

  toolbar_ = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  done_ = gtk_button_new_with_label("Done");
  g_signal_connect_swapped(done_, "clicked", G_CALLBACK(+[](WebKitPageWidgets* self) { self->onDone_(); }), this);
  gtk_box_pack_end(GTK_BOX(toolbar_), done_, FALSE, FALSE, 4);
  gtk_widget_show(done_);
  gtk_widget_set_no_show_all(toolbar_, TRUE);

  GtkWidget* page = gtk_overlay_new();
  web_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, nullptr));
  gtk_container_add(GTK_CONTAINER(page), GTK_WIDGET(web_));
  spinnerBox_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_widget_set_halign(spinnerBox_, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(spinnerBox_, GTK_ALIGN_CENTER);
  spinner_ = gtk_spinner_new();
  spinnerLabel_ = gtk_label_new("");
  gtk_box_pack_start(GTK_BOX(spinnerBox_), spinner_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(spinnerBox_), spinnerLabel_, FALSE, FALSE, 0);
  gtk_overlay_add_overlay(GTK_OVERLAY(page), spinnerBox_);
  // Clicks on the spinner box go through to the page beneath.
  gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(page), spinnerBox_, TRUE);
  gtk_widget_show(spinner_);
  gtk_widget_show(spinnerLabel_);
  gtk_widget_set_no_show_all(spinnerBox_, TRUE);
  gtk_widget_show(GTK_WIDGET(web_));
  gtk_widget_show(page);

  gtk_box_pack_start(GTK_BOX(frame_), toolbar_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(frame_), page, TRUE, TRUE, 0);
  gtk_overlay_add_overlay(overlay_, frame_);
}

WebKitPageWidgets::~WebKitPageWidgets() {
  // The tick callback holds this object's address, so it goes first. Destroying the box then takes
  // its children along.
  if (tick_) gtk_widget_remove_tick_callback(frame_, tick_);
  gtk_widget_destroy(frame_);
}

void WebKitPageWidgets::Place(ScreenRect frame) {
  gtk_widget_set_margin_start(frame_, frame.x);
  gtk_widget_set_margin_top(frame_, frame.y);
  // GTK reads -1 as no request at all, so the sizes are held at 1 or more.
  gtk_widget_set_size_request(frame_, std::max(frame.width, 1), std::max(frame.height, 1));
}

void WebKitPageWidgets::SetToolbar(bool show, bool onTop) {
  gtk_box_reorder_child(GTK_BOX(frame_), toolbar_, onTop ? 0 : 1);
  gtk_widget_set_visible(toolbar_, show);
}

void WebKitPageWidgets::SetToolbarText(const std::string& doneText) {
  gtk_button_set_label(GTK_BUTTON(done_), doneText.empty() ? "Done" : doneText.c_str());
}

void WebKitPageWidgets::ShowSpinner(bool show, const std::string& text) {
  gtk_label_set_text(GTK_LABEL(spinnerLabel_), text.c_str());
  if (show)
    gtk_spinner_start(GTK_SPINNER(spinner_));
  else
    gtk_spinner_stop(GTK_SPINNER(spinner_));
  gtk_widget_set_visible(spinnerBox_, show);
}

void WebKitPageWidgets::Show(bool fade, double seconds) {
  gtk_widget_set_visible(frame_, TRUE);
  if (fade && seconds > 0) {
    // Only a fresh fade starts from 0. A page shown again during its fade-out, at 0.4 say, goes on
    // from 0.4 to 1.
    if (!tick_) gtk_widget_set_opacity(frame_, 0);
    FadeTo(1, seconds);
  } else {
    FadeTo(1, 0);
  }
}

void WebKitPageWidgets::Hide(bool fade, double seconds) {
  if (fade && seconds > 0 && gtk_widget_get_visible(frame_))
    FadeTo(0, seconds);
  else {
    FadeTo(0, 0);
  }
}

void WebKitPageWidgets::FadeTo(double opacity, double seconds) {
  if (tick_) gtk_widget_remove_tick_callback(frame_, std::exchange(tick_, 0));
  if (seconds <= 0) {
    // Opacity returns to 1 even when hiding, since the visible flag alone hides the box.
    gtk_widget_set_opacity(frame_, 1);
    gtk_widget_set_visible(frame_, opacity > 0);
    return;
  }
  fadeFrom_ = gtk_widget_get_opacity(frame_);
  fadeTo_ = opacity;
  fadeSeconds_ = seconds;
  // The first tick supplies the start time, so a wait before the first frame does not eat into the
  // fade.
  fadeStart_ = 0;
  tick_ = gtk_widget_add_tick_callback(frame_, &WebKitPageWidgets::OnTick, this, nullptr);
}

gboolean WebKitPageWidgets::OnTick(GtkWidget* widget, GdkFrameClock* clock, gpointer self) {
  auto* w = static_cast<WebKitPageWidgets*>(self);
  const gint64 now = gdk_frame_clock_get_frame_time(clock);
  if (!w->fadeStart_) w->fadeStart_ = now;
  // Frame times are in microseconds: 250000 after the start of a 0.5 second fade gives 0.25 / 0.5
  // = 0.5, half way. FadeTo starts no tick for a length of 0, so the division holds.
  const double done = std::min(1.0, static_cast<double>(now - w->fadeStart_) / 1e6 / w->fadeSeconds_);
  gtk_widget_set_opacity(widget, w->fadeFrom_ + (w->fadeTo_ - w->fadeFrom_) * done);
  if (done < 1) return G_SOURCE_CONTINUE;
  // The return value below removes the callback, so the id is cleared here; FadeTo or the
  // destructor would otherwise remove it a second time.
  w->tick_ = 0;
  if (w->fadeTo_ <= 0) {
    gtk_widget_set_visible(widget, FALSE);
    gtk_widget_set_opacity(widget, 1);
  }
  return G_SOURCE_REMOVE;
}

}  // namespace orvella
