/*
 * Plays a parsed script command by command: expectations are checked against the journal or the
 * storage folder, and the other commands are dispatched by name to the app, the simulated backends
 * or helper functions, whose problem texts become ScriptErrors. The first expectation that fails
 * ends the run. The app pointer, the backends and the camera belong together and are replaced
 * together on restart, when the started flag and the mark position are reset as well.
 */
#include "tools/sim/scenario_runner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/sim/device_description.h"
#include "tools/sim/phone_events.h"
#include "tools/sim/placement_events.h"
#include "tools/sim/prize_draw.h"
#include "tools/sim/screen_commands.h"
#include "tools/sim/world_events.h"

namespace orvella {

namespace {

constexpr double kReplyWaitSeconds = 10;

ScriptError Bad(const ScriptCommand& c, const std::string& why) {
  return ScriptError("line " + std::to_string(c.line) + ": " + why + ": " + c.source);
}

double Number(const ScriptCommand& c, const std::string& text) {
  try {
    std::size_t used = 0;
    double value = std::stod(text, &used);
    // stod stops at the first character it cannot use, so "5s" leaves used at 1 against a size of
    // 2 and is refused. It also accepts inf and nan, hence isfinite. Its own exceptions end at the
    // same throw below.
    if (used == text.size() && std::isfinite(value) && value >= 0) return value;
  } catch (const std::exception&) {
  }
  throw Bad(c, "not a number '" + text + "'");
}

long WholeNumber(const ScriptCommand& c, const std::string& text) {
  double value = Number(c, text);
  // 2.0 and 1e3 pass as whole numbers, 2.5 does not.
  if (value != std::floor(value)) throw Bad(c, c.name + " takes a whole number, not '" + text + "'");
  return static_cast<long>(value);
}

bool IsExpectation(const std::string& name) {
  return name == "expect" || name == "expect-not" || name == "expect-count" || name == "expect-file" ||
         name == "expect-no-file";
}

}  // namespace

std::string TranscriptLine(const Journal::Entry& entry) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", entry.time);
  std::string line = std::string(seconds) + " " + entry.channel;
  // Without a text the line ends at the channel, with no trailing blank.
  if (!entry.text.empty()) line += " " + entry.text;
  return line;
}

// The app is kept as a pointer, so it must stay alive until a restart replaces it. An fps of 50
// gives frames of 0.02 s.
ScenarioRunner::ScenarioRunner(App& app, SimulatedBackends simulated, ScenarioEnvironment environment, double fps)
    : app_(&app),
      sim_(simulated),
      cameraFile_(std::make_unique<CameraFile>(app.world(), simulated.camera)),
      env_(std::move(environment)),
      frameSeconds_(1.0 / fps) {}

// An expectation is judged where it stands and runs no frames itself, so a script has to wait
// first for effects that take time.
std::optional<ExpectationFailure> ScenarioRunner::Run(const std::vector<ScriptCommand>& script) {
  for (const auto& command : script) {
    if (IsExpectation(command.name)) {
      if (!Holds(command)) return ExpectationFailure{command.line, command.source};
      continue;
    }
    Execute(command);
  }
  return std::nullopt;
}

void ScenarioRunner::RequireStarted(const ScriptCommand& command) const {
  if (!started_) throw Bad(command, "the app has not started yet");
}

// A timeout is only logged: the frame then runs with the request still open, and the next frame
// waits for it again. Zero frames neither wait nor step.
void ScenarioRunner::StepFrames(long frames) {
  for (long i = 0; i < frames; ++i) {
    if (!app_->http().WaitUntilSettled(kReplyWaitSeconds))
      app_->world().log().Write("scenario: a web request is still running after 10 s");
    if (env_.stepFrame)
      env_.stepFrame(frameSeconds_);
    else
      app_->world().Step(frameSeconds_);
  }
}

void ScenarioRunner::Execute(const ScriptCommand& c) {
  const auto& a = c.args;
  if (c.name == "start") {
    if (started_) throw Bad(c, "the app has started already");
    std::string scene = a.empty() ? "Home" : a[0];
    if (!app_->world().HasScene(scene)) throw Bad(c, "no scene named '" + scene + "'");
    app_->Start(scene);
    started_ = true;
  } else if (c.name == "wait") {
    RequireStarted(c);
    // Rounds to the nearest frame: at 30 fps, wait 0.5 runs 15 frames, and wait 0.01 runs none, as
    // 0.3 rounds to 0.
    StepFrames(std::lround(Number(c, a[0]) / frameSeconds_));
  } else if (c.name == "frames") {
    RequireStarted(c);
    StepFrames(WholeNumber(c, a[0]));
  } else if (c.name == "silent-download") {
    // Read into the configuration before the app was built (ConfigurationOf).
    if (started_) throw Bad(c, "silent-download comes before start");
  } else if (c.name == "restart") {
    RequireStarted(c);
    if (!env_.restartApp) throw Bad(c, "this run cannot restart the app");
    RestartedApp restarted = env_.restartApp();
    app_ = &restarted.app;
    sim_.emplace(restarted.simulated);
    cameraFile_ = std::make_unique<CameraFile>(app_->world(), sim_->camera);
    // The new app is not started yet, so the script must give start again. Its journal is a
    // different one, and keeping the old mark would skip entries in it.
    started_ = false;
    markedEntries_ = 0;
  } else if (c.name == "mark") {
    // The position is taken before the callback runs, so entries the callback causes count as
    // coming after the mark.
    markedEntries_ = app_->world().journal().Entries().size();
    if (env_.onMark) env_.onMark(c);
  } else if (c.name == "network") {
    SimulatedDevice& device = sim_->device;
    if (a[0] == "none")
      device.SetReachability(Reachability::None);
    else if (a[0] == "wifi")
      device.SetReachability(Reachability::LocalNetwork);
    else if (a[0] == "mobile")
      device.SetReachability(Reachability::CarrierData);
    else
      throw Bad(c, "network takes none, wifi or mobile");
  } else if (c.name == "server") {
    if (a[0] != "down" && a[0] != "up") throw Bad(c, "server takes down or up");
    if (!env_.setServerRefusing) throw Bad(c, "no content server in this run");
    env_.setServerRefusing(a[0] == "down");
  } else if (c.name == "pref") {
    // Needs no started app, so a script can write preferences before start.
    app_->world().prefs().Write(a[0], a[1]);
  } else if (c.name == "device") {
    // Read by the app as it starts, like a phone's description.
    if (started_) throw Bad(c, "device comes before start");
    if (auto problem = SetDeviceDescription(sim_->device, c); !problem.empty()) throw Bad(c, problem);
  } else if (IsPhoneStateCommand(c.name)) {
    if (auto problem = SetPhoneState(*sim_, c); !problem.empty()) throw Bad(c, problem);
  } else if (IsPlacementCommand(c)) {
    if (auto problem = RunPlacementCommand(*app_, *sim_, c, started_); !problem.empty()) throw Bad(c, problem);
  } else if (IsScreenCommand(c.name)) {
    // Passes started_ on instead of calling RequireStarted, because the group mixes screen, which
    // must precede start, with snapshot, which must follow it.
    if (auto problem = RunScreenCommand(*app_, *sim_, *cameraFile_, env_, c, started_); !problem.empty()) throw Bad(c, problem);
  } else if (c.name == "draw") {
    if (auto problem = SetNextPrizeDraw(app_->world(), c); !problem.empty()) throw Bad(c, problem);
  } else if (c.name == "init-error") {
    if (auto problem = SetInitError(sim_->tracking, a[0]); !problem.empty()) throw Bad(c, problem);
  } else if (c.name == "key") {
    RequireStarted(c);
    if (a[0] == "back")
      sim_->device.ReleaseKey(Key::Back);
    else if (a[0] == "menu")
      sim_->device.ReleaseKey(Key::Menu);
    else
      throw Bad(c, "key takes back or menu");
  } else {
    // A name not matched above is taken for a world event.
    RequireStarted(c);
    std::string problem = DeliverWorldEvent(*app_, *sim_, env_, c);
    if (!problem.empty()) throw Bad(c, problem);
  }
}

// Relies on Run to pass expectation names only: what is not a journal check is treated as a file
// check, and there a name other than expect-file means the file must be absent.
bool ScenarioRunner::Holds(const ScriptCommand& c) const {
  const auto& a = c.args;
  if (c.name == "expect") return CountSinceMark(a[0], a[1]) > 0;
  if (c.name == "expect-not") return CountSinceMark(a[0], a[1]) == 0;
  // The count comes first here, so channel and text sit one place further on. The match is exact,
  // and 0 is allowed.
  if (c.name == "expect-count") return CountSinceMark(a[1], a[2]) == WholeNumber(c, a[0]);
  std::string relative = a[0];
  while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);  // never leave the storage folder's root
  // The / operator would drop the root if its right side were absolute, so /a.txt has to arrive
  // here as a.txt.
  auto path = app_->world().storage().root() / relative;
  bool exists = std::filesystem::exists(path);
  return c.name == "expect-file" ? exists : !exists;
}

// The channel must be equal, while the text need only contain the fragment. An empty fragment
// would match every entry of the channel, but the parser refuses expectations without a text.
long ScenarioRunner::CountSinceMark(const std::string& channel, const std::string& fragment) const {
  const auto& entries = app_->world().journal().Entries();
  long count = 0;
  for (std::size_t i = markedEntries_; i < entries.size(); ++i)
    if (entries[i].channel == channel && entries[i].text.find(fragment) != std::string::npos) ++count;
  return count;
}

}  // namespace orvella
