#include "tools/sim/world_events.h"

#include <fstream>
#include <sstream>

#include "tools/sim/page_events.h"
#include "platform/ar/recognition_errors.h"
#include "platform/ui/button.h"

namespace orvella {

namespace {

std::string ReadMetadata(const ScenarioEnvironment& env, const std::string& file, std::string& text) {
  std::ifstream in(env.scriptFolder / file, std::ios::binary);
  if (!in) return "cannot read metadata file " + (env.scriptFolder / file).string();
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  const std::string placeholder = "${BASE_URL}";
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + env.baseUrl.size()))
    text.replace(at, placeholder.size(), env.baseUrl);
  return "";
}

// The image named in the newest "enable TEMPLATE TARGETNAME" line.
// Searched from the end, so a long run's journal is not copied per command.
std::string LastEnabledTarget(const Journal& journal) {
  const auto& entries = journal.Entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->channel != channel::kAr || !it->text.starts_with("enable ")) continue;
    auto blank = it->text.find(' ', 7);
    return blank == std::string::npos ? "" : it->text.substr(blank + 1);
  }
  return "";
}

std::optional<TrackingState> StateNamed(const std::string& name) {
  if (name == "none") return TrackingState::NoPose;
  if (name == "limited") return TrackingState::Limited;
  if (name == "detected") return TrackingState::Detected;
  if (name == "tracked") return TrackingState::Tracked;
  if (name == "extended") return TrackingState::ExtendedTracked;
  return std::nullopt;
}

// A UI object by a name unique in the scene, or by a path of names.
std::string FindClickable(Scene& scene, const std::string& name, SceneObject*& found) {
  if (name.find('/') != std::string::npos) {
    found = scene.Find(name, true);
    return found ? "" : "no object at path '" + name + "'";
  }
  auto named = scene.FindAllNamed(name);
  if (named.empty()) return "no object named '" + name + "'";
  if (named.size() > 1) return "more than one object named '" + name + "': give its path";
  found = named.front();
  return "";
}

std::string Recognize(App& app, SimulatedTracking& camera, const ScenarioEnvironment& env, const ScriptCommand& c) {
  SearchResult result{c.args[0], c.args[1], std::nullopt};
  if (c.args[2] != "-") {
    std::string text;
    if (auto problem = ReadMetadata(env, c.args[2], text); !problem.empty()) return problem;
    result.metadata = std::move(text);
  }
  if (!camera.SeeSearchResult(result))
    app.world().log().Write("scenario: recognition is not searching; result dropped");
  return "";
}

std::string Track(App& app, SimulatedTracking& camera, const ScriptCommand& c) {
  auto state = StateNamed(c.args[0]);
  if (!state) return "track takes none, limited, detected, tracked or extended";
  std::string target = LastEnabledTarget(app.world().journal());
  if (target.empty()) return "no target has been enabled for tracking yet";
  camera.SeeTrackingState(target, *state);
  return "";
}

std::string Click(App& app, const ScriptCommand& c) {
  SceneObject* object = nullptr;
  if (auto problem = FindClickable(*app.world().scene(), c.args[0], object); !problem.empty()) return problem;
  auto* button = object->ComponentOf<Button>();
  if (!button) return "'" + c.args[0] + "' is not a button";
  if (!button->Click()) app.world().log().Write("scenario: " + object->Path() + " did not take the click");
  return "";
}

}  // namespace

std::string DeliverWorldEvent(App& app, const SimulatedBackends& simulated, const ScenarioEnvironment& environment,
                              const ScriptCommand& command) {
  const std::string& name = command.name;
  if (name == "recognize") return Recognize(app, simulated.tracking, environment, command);
  if (name == "track") return Track(app, simulated.tracking, command);
  if (name == "update-error") {
    auto error = UpdateErrorFromCodeName(command.args[0]);
    if (!error) return "unknown update error '" + command.args[0] + "'";
    simulated.tracking.HappenUpdateError(*error);
    return "";
  }
  if (name == "click") return Click(app, command);
  if (name == "answer") return AnswerMessageBox(app, command);
  if (name == "page" || name == "page-error" || name == "page-close") return DeliverPageEvent(simulated.pages, command);
  return "'" + name + "' is not available in this build";
}

std::string SetInitError(SimulatedTracking& camera, const std::string& codeName) {
  auto error = InitErrorFromCodeName(codeName);
  if (!error) return "unknown init error '" + codeName + "'";
  camera.initError = *error;
  return "";
}

}  // namespace orvella
