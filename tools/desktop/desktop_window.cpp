/*
 * Shows the app in a GTK window and drives its world at a steady pace. The constructor builds the
 * widgets, connects their events and launches the session with real backends that draw into them.
 * Run then repeats Step and spends the rest of each frame in GTK's loop, until the time is up, the
 * app asks to quit or closed_ is set. Mouse input goes through finger_, and Escape goes to the
 * page host or the simulated device. ReleaseKey and Click send made-up events through the same
 * handlers, and Capture reads the window back as a picture.
 */
#include "tools/desktop/desktop_window.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/engine/simulated_device.h"
#include "platform/media/sdl/sdl_audio.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/web/webkit/webkit_page_host.h"
#include "tools/desktop/gl_area_output.h"

namespace orvella {
namespace {

// The shortest time from one step's start to the next in Run.
constexpr double kFrameSeconds = 1.0 / 30;
// A stalled frame (a dialog, a debugger) does not become one huge step.
constexpr double kLongestStep = 0.1;

// GTK's pointer, from the top-left corner, as the app's screen point.
Vec2 FromTop(double x, double y, int height) { return {static_cast<float>(x), static_cast<float>(height - y)}; }

}  // namespace

struct DesktopWindow::Widgets {
  GtkWidget* window = nullptr;
  GtkWidget* overlay = nullptr;
  GtkWidget* area = nullptr;
  // Needed to turn GTK's downward y into the app's upward one. It is set once, which holds because
  // the window cannot be resized.
  int height = 0;
};

DesktopWindow::DesktopWindow(DesktopSession& session, const DesktopOptions& options)
    : session_(session), widgets_(std::make_unique<Widgets>()) {
  Widgets& w = *widgets_;
  w.height = options.screenHeight;
  w.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(w.window), "Orvella");
  gtk_window_set_resizable(GTK_WINDOW(w.window), FALSE);
  gtk_widget_set_size_request(w.window, options.screenWidth, options.screenHeight);
  w.overlay = gtk_overlay_new();
  w.area = gtk_gl_area_new();
  gtk_gl_area_set_required_version(GTK_GL_AREA(w.area), 3, 3);
  gtk_gl_area_set_has_depth_buffer(GTK_GL_AREA(w.area), TRUE);
  // Without auto render, GTK reuses the area's last contents when it redraws, and emits "render"
  // only after a redraw of the area is queued.
  gtk_gl_area_set_auto_render(GTK_GL_AREA(w.area), FALSE);
  // The app's frame has drawn into the area already: GTK only shows it.
  g_signal_connect(w.area, "render", G_CALLBACK(+[](GtkGLArea*, GdkGLContext*, gpointer) { return TRUE; }), nullptr);
  gtk_widget_add_events(w.area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                    GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK);
  gtk_container_add(GTK_CONTAINER(w.overlay), w.area);
  gtk_container_add(GTK_CONTAINER(w.window), w.overlay);

  // TRUE stops GTK from destroying the window on the spot. The handler only raises closed_, which
  // ends Run's loops, and the widgets stay valid until the destructor.
  g_signal_connect(w.window, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) {
                     static_cast<DesktopWindow*>(self)->closed_ = true;
                     return TRUE;
                   }),
                   this);
  g_signal_connect(w.window, "key-release-event", G_CALLBACK(+[](GtkWidget*, GdkEventKey* key, gpointer self) {
                     auto* window = static_cast<DesktopWindow*>(self);
                     // Other keys go on to GTK's own handling. Both returns spell out gboolean
                     // because a lambda's return types must agree.
                     if (key->keyval != GDK_KEY_Escape) return gboolean{FALSE};
                     // An open web page gets Escape first; the app sees its Back key only when
                     // there is no page host or it had no page to close.
                     if (!window->pages_ || !window->pages_->RequestCloseOfTopPage())
                       window->session_.device().ReleaseKey(Key::Back);
                     return gboolean{TRUE};
                   }),
                   this);
  g_signal_connect(w.area, "button-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventButton* e, gpointer self) {
                     auto* window = static_cast<DesktopWindow*>(self);
                     // GTK reports a double click as an extra event of another type, also with
                     // button 1; the type test keeps it from pressing the finger again.
                     if (e->button == 1 && e->type == GDK_BUTTON_PRESS) window->finger_->Press(FromTop(e->x, e->y, window->widgets_->height));
                     return TRUE;
                   }),
                   this);
  g_signal_connect(w.area, "button-release-event", G_CALLBACK(+[](GtkWidget*, GdkEventButton* e, gpointer self) {
                     if (e->button == 1) static_cast<DesktopWindow*>(self)->finger_->Release();
                     return TRUE;
                   }),
                   this);
  g_signal_connect(w.area, "motion-notify-event", G_CALLBACK(+[](GtkWidget*, GdkEventMotion* e, gpointer self) {
                     auto* window = static_cast<DesktopWindow*>(self);
                     window->finger_->Move(FromTop(e->x, e->y, window->widgets_->height), (e->state & GDK_SHIFT_MASK) != 0);
                     return TRUE;
                   }),
                   this);
  g_signal_connect(w.area, "scroll-event", G_CALLBACK(+[](GtkWidget*, GdkEventScroll* e, gpointer self) {
                     auto* window = static_cast<DesktopWindow*>(self);
                     // Up is positive. Smooth scrolling reports downward movement as positive, so
                     // a delta_y of 1.5 becomes -1.5 steps; sideways wheel events leave 0 and are
                     // swallowed.
                     double steps = 0;
                     if (e->direction == GDK_SCROLL_UP) steps = 1;
                     if (e->direction == GDK_SCROLL_DOWN) steps = -1;
                     if (e->direction == GDK_SCROLL_SMOOTH) steps = -e->delta_y;
                     if (steps != 0) window->finger_->Wheel(FromTop(e->x, e->y, window->widgets_->height), steps);
                     return TRUE;
                   }),
                   this);

  gtk_widget_show_all(w.window);
  // Realizing the area creates its GL context, so an error can be read only after this, and it
  // must be read before the renderer is given the area.
  gtk_widget_realize(w.area);
  if (GError* error = gtk_gl_area_get_error(GTK_GL_AREA(w.area)))
    throw std::runtime_error(std::string("the window has no GL 3.3: ") + error->message);

  WebKitPageSettings pageSettings{w.overlay, session.config().caFile};
  session.Launch([&](Backends& backends) {
    // A script plays the pages' part itself, on the simulated page engine.
    if (!options.script) {
      auto pages = std::make_unique<WebKitPageHost>(pageSettings);
      // A plain pointer is kept because ownership moves to the backends and then to the app; it is
      // good only until the session ends the app.
      pages_ = pages.get();
      backends.pages = std::move(pages);
    }
    auto audio = std::make_unique<SdlAudio>(options.sounds.value_or(std::filesystem::path()));
    audio_ = audio.get();
    backends.audio = std::move(audio);
    backends.renderer = std::make_unique<GlRenderer>(std::make_unique<GlAreaOutput>(w.area));
  });
  // Must follow Launch, since the world it acts on exists only from then on.
  finger_ = std::make_unique<MouseFinger>(app().world());
}

// Tears down in the reverse order of building: the finger that refers to the world, then the app,
// then the widgets.
DesktopWindow::~DesktopWindow() {
  finger_.reset();
  session_.End();  // its pages and renderer live in these widgets
  gtk_widget_destroy(widgets_->window);
}

// Waiting input is handled first, so this frame already reacts to it. The time recorded in
// frameSeconds_ covers the world's step alone, not GTK's events.
void DesktopWindow::Step(double seconds) {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  const auto start = std::chrono::steady_clock::now();
  app().world().Step(seconds);
  frameSeconds_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// With seconds at 0 or below there is no time limit. The timings of earlier runs are dropped, so
// frameSeconds_ describes this run.
void DesktopWindow::Run(double seconds) {
  frameSeconds_.clear();
  auto last = std::chrono::steady_clock::now();
  const auto end = last + std::chrono::duration<double>(seconds);
  while (!closed_ && !app().world().device().quitRequested() && (seconds <= 0 || last < end)) {
    const auto now = std::chrono::steady_clock::now();
    // The world gets the real time since the last step began, up to the limit: a stall of 0.5 s
    // advances it by 0.1 s, and the rest is not made up later.
    Step(std::min(std::chrono::duration<double>(now - last).count(), kLongestStep));
    last = now;
    // Wait out the rest of the frame in GTK's loop, where WebKit and input run.
    const auto due = now + std::chrono::duration<double>(kFrameSeconds);
    while (std::chrono::steady_clock::now() < due && !closed_) {
      // Sleeps a millisecond only when GTK has nothing to do, so the wait neither spins nor holds
      // up input. A step that overran its frame skips the wait, and the next Step handles the
      // events.
      if (!gtk_events_pending()) g_usleep(1000);
      while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    }
  }
}

void DesktopWindow::ReleaseKey(unsigned keyval) {
  GdkWindow* window = gtk_widget_get_window(widgets_->window);
  GdkEvent* event = gdk_event_new(GDK_KEY_RELEASE);
  // gdk_event_free releases the event's window, so the event needs a reference of its own.
  event->key.window = GDK_WINDOW(g_object_ref(window));
  event->key.keyval = keyval;
  event->key.time = GDK_CURRENT_TIME;
  gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_window_get_display(window))));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

// x and y count from the area's top-left corner, as in real pointer events. Press and release go
// out in one call, with no step of the world between them.
void DesktopWindow::Click(double x, double y) {
  GdkWindow* window = gtk_widget_get_window(widgets_->area);
  for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    GdkEvent* event = gdk_event_new(type);
    event->button.window = GDK_WINDOW(g_object_ref(window));
    event->button.x = x;
    event->button.y = y;
    event->button.button = 1;
    event->button.time = GDK_CURRENT_TIME;
    gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window))));
    // To the area itself: its input window, not the window it draws in, takes the pointer.
    gtk_widget_event(widgets_->area, event);
    gdk_event_free(event);
  }
}

Picture DesktopWindow::Capture() const {
  GdkWindow* window = gtk_widget_get_window(widgets_->window);
  const int width = gdk_window_get_width(window);
  const int height = gdk_window_get_height(window);
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(window, 0, 0, width, height);
  Picture picture;
  // When the window cannot be read, the caller gets a default Picture with no pixels.
  if (!pixbuf) return picture;
  // The size comes from the pixbuf, which on a scaled display can be larger than the window's own.
  picture.width = gdk_pixbuf_get_width(pixbuf);
  picture.height = gdk_pixbuf_get_height(pixbuf);
  picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      // Rows may end in padding, so they are found by stride. With 5 pixels of 3 channels and a
      // stride of 16, pixel (2, 1) is read at 16 + 6 = 22 and written at (5 + 2) * 4 = 28. Alpha
      // is set to opaque whatever the source has.
      const guchar* from = pixels + y * stride + x * channels;
      std::uint8_t* to = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
      to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 255;
    }
  g_object_unref(pixbuf);
  return picture;
}

}  // namespace orvella
