#pragma once
#include <memory>
#include <vector>

#include "platform/ui/picture.h"
#include "tools/desktop/desktop_session.h"
#include "tools/desktop/mouse_finger.h"

namespace orvella {

class SdlAudio;
class WebKitPageHost;

// The app in a GTK 3 window of the screen's size: the drawn frame in a GL
// area, the web views as WebKit views over it, sound through SDL; the mouse
// is the finger (mouse_finger.h) and Escape the Back key (a visible page is
// asked to close first, as on the phone). Frames run on GTK's main loop on
// the real clock. Needs a display: gtk_init must have succeeded. Main
// thread only.
class DesktopWindow {
 public:
  // Shows the window and starts the app in it. Throws std::runtime_error
  // when the GL area or the sound cannot start.
  DesktopWindow(DesktopSession& session, const DesktopOptions& options);
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;
  ~DesktopWindow();

  // Runs frames until the app quits or the window is closed, or for at
  // most `seconds` when that is above 0.
  void Run(double seconds = 0);
  // One frame of `seconds` after handling the events GTK has waiting (tests
  // and Run both go through here).
  void Step(double seconds);

  // A key let go (a GDK key value), delivered to the window as the keyboard
  // would deliver it.
  void ReleaseKey(unsigned keyval);
  // A left click at window pixels from the top-left corner, delivered to
  // the drawn frame as the mouse would deliver it.
  void Click(double x, double y);

  App& app() { return session_.app(); }
  // The WebKit pages; a window playing a script has none.
  WebKitPageHost& pages() { return *pages_; }
  SdlAudio& audio() { return *audio_; }
  // The window as the screen shows it: the drawn frame with the pages over it.
  Picture Capture() const;
  // Wall-clock seconds each frame took, from the last Run or since the start.
  const std::vector<double>& frameSeconds() const { return frameSeconds_; }

 private:
  struct Widgets;
  DesktopSession& session_;
  std::unique_ptr<Widgets> widgets_;
  std::unique_ptr<MouseFinger> finger_;
  WebKitPageHost* pages_ = nullptr;  // owned by the app
  SdlAudio* audio_ = nullptr;        // owned by the app
  std::vector<double> frameSeconds_;
  bool closed_ = false;
};

}  // namespace orvella
