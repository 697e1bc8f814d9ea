#pragma once
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "app/app.h"
#include "app/config.h"
#include "tools/desktop/desktop_options.h"
#include "tools/sim/script.h"
#include "tools/sim/sim_setup.h"
#include "tools/sim/simulated_backends.h"

namespace orvella {

class FfmpegMedia;
class OpenCvCamera;

// The app as the desktop program runs it: its configuration (the given
// file, or one for an embedded content server on 127.0.0.1 serving the
// content folder); FFmpeg's video decoder (a clip's sound plays through the
// program's sound output) and MP4 recorder; with --camera,
// the real camera and tracker on OpenCV (a picture file is shown as a still
// camera, any other source is opened by OpenCV: a video device, a video file
// or a picture folder), recognised by the content server; simulated parts
// for what a desktop has no real one of (device, capture, push, and the
// tracking when no camera is named: the device's screen is the window's
// size); and a journal that keeps only its newest entries, so a day-long
// session stays flat (all of them go to the journal file when one is named;
// a script's run keeps them all, for its expectations).
class DesktopSession {
 public:
  // Keeps at least this many journal entries in memory.
  static constexpr std::size_t kJournalEntriesKept = 2000;

  // Starts the embedded server. Throws std::runtime_error when it cannot,
  // or when the configuration or the camera's picture cannot be read.
  explicit DesktopSession(const DesktopOptions& options);
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;
  ~DesktopSession();

  const AppConfig& config() const { return loaded_.config; }

  // Builds the app on simulated backends, after `real` has put the real
  // ones it has in their place, and starts it in "Home" (with a script, its
  // "start" does).
  App& Launch(const std::function<void(Backends&)>& real);
  App& app() { return *app_; }
  // Ends the app (before the window its backends draw into goes).
  void End() { app_.reset(); }
  // The simulated phone: its keys (Escape is its Back key).
  SimulatedDevice& device() { return simulated_->device; }
  // The simulated phone's parts, which a script plays.
  SimulatedBackends& simulated() { return *simulated_; }
  // The --script file's commands (none without one).
  const std::vector<ScriptCommand>& script() const { return script_; }
  // The embedded content server, when no configuration was given.
  server::ContentServer* server() { return setup_ ? setup_->server.get() : nullptr; }

 private:
  DesktopOptions options_;
  std::optional<SimSetup> setup_;  // the embedded server, when no configuration was given
  LoadedConfig loaded_;
  std::ofstream journalFile_;
  std::vector<ScriptCommand> script_;
  std::optional<SimulatedBackends> simulated_;  // its parts are owned by the app
  std::unique_ptr<FfmpegMedia> media_;
  std::unique_ptr<OpenCvCamera> camera_;
  std::unique_ptr<App> app_;
};

}  // namespace orvella
