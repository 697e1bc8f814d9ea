#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "tools/sim/camera_file.h"
#include "tools/sim/script.h"
#include "tools/sim/simulated_backends.h"

namespace orvella {

// A new app on the storage of the one before, and the phone it runs on.
struct RestartedApp {
  App& app;
  SimulatedBackends simulated;
};

// What a scenario needs of the world outside the app.
struct ScenarioEnvironment {
  std::filesystem::path scriptFolder;                    // file names are relative to it
  std::function<void(bool refusing)> setServerRefusing;  // "server down" / "server up"
  std::string baseUrl;                                   // replaces ${BASE_URL} in metadata files
  std::function<void(const ScriptCommand& mark)> onMark;  // after each "mark", if set
  // "restart": the app's process ends at once, as the phone ends it, and a
  // new one starts on the same storage; unset when the run cannot.
  std::function<RestartedApp()> restartApp;
  std::filesystem::path snapshotFolder;  // "snapshot" files are relative to it
  std::function<void(const std::filesystem::path& file)> onSnapshot;  // after each is written, if set
  // "push notify": adds a notification for the device on the content server
  // and returns its id; throws std::runtime_error when the server refuses.
  std::function<std::string(const std::string& device, const std::string& text)> addNotification;
  // Runs one frame of the given seconds in place of the world's own step, if
  // set: a window steps the app and draws it into itself.
  std::function<void(double seconds)> stepFrame;
};

// A failed expectation: the script line that did not hold.
struct ExpectationFailure {
  int line = 0;
  std::string source;
};

// Runs a script against an app on the simulated backends, playing the
// device's part through `simulated` (the app's own backends), in frames of 1/fps
// seconds of virtual time. Before each frame it waits (in real time, at most
// 10 s) for every web request in flight, so a reply always arrives in the
// frame after its request. After a "mark", "expect", "expect-not" and
// "expect-count" look only at the journal entries recorded since. After a
// "restart" they look at the new app's journal only.
class ScenarioRunner {
 public:
  ScenarioRunner(App& app, SimulatedBackends simulated, ScenarioEnvironment environment, double fps);

  // Throws ScriptError for a command that cannot run; returns the first
  // expectation that failed, if any.
  std::optional<ExpectationFailure> Run(const std::vector<ScriptCommand>& script);

 private:
  void Execute(const ScriptCommand& command);
  void StepFrames(long frames);
  bool Holds(const ScriptCommand& command) const;
  // Transcript lines after the last mark whose channel is `channel` and whose text contains `fragment`.
  long CountSinceMark(const std::string& channel, const std::string& fragment) const;
  void RequireStarted(const ScriptCommand& command) const;

  App* app_;
  std::optional<SimulatedBackends> sim_;  // replaced at each restart
  std::unique_ptr<CameraFile> cameraFile_;  // the app's camera; replaced at each restart
  ScenarioEnvironment env_;
  double frameSeconds_;
  bool started_ = false;
  std::size_t markedEntries_ = 0;  // journal entries before the last "mark"; expectations skip them
};

// "SECONDS CHANNEL TEXT", SECONDS the virtual time with three decimals.
std::string TranscriptLine(const Journal::Entry& entry);

}  // namespace orvella
