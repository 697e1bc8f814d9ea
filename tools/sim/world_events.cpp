/*
 * Routes each scripted world event by its command name to a handler here or in a sibling module.
 * Handlers look up their object or target, check the arguments, and only then touch the simulated
 * tracking or the pointer. They share one result convention: text means the command could not run,
 * and empty text means it was delivered, even if the app ignored it. Ignored recognitions, touches
 * and clicks show up as "scenario:" lines in the world's log.
 */
#include "tools/sim/world_events.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/sim/gesture_events.h"
#include "tools/sim/named_object.h"
#include "tools/sim/page_events.h"
#include "tools/sim/push_events.h"
#include "tools/sim/screen_number.h"
#include "tools/sim/ui_touch_events.h"
#include "platform/ar/recognition_errors.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_input.h"

namespace orvella {

namespace {

// Fills text with the file's bytes, read in binary so line endings stay as they are, and puts the
// environment's base URL in place of each placeholder. When the file cannot be opened, text is
// left untouched.
std::string ReadMetadata(const ScenarioEnvironment& env, const std::string& file, std::string& text) {
  std::ifstream in(env.scriptFolder / file, std::ios::binary);
  if (!in) return "cannot read metadata file " + (env.scriptFolder / file).string();
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  const std::string placeholder = "${BASE_URL}";
  // The search resumes behind the inserted URL, so its own text is not scanned again. With a hit
  // at 10 and a URL of 21 characters, the next search starts at 31.
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + env.baseUrl.size()))
    text.replace(at, placeholder.size(), env.baseUrl);
  return "";
}

// The image named in the newest "enable TEMPLATE TARGETNAME" line.
// Searched from the end, so a long run's journal is not copied per command.
std::string LastEnabledTarget(const Journal& journal) {
  // Position 7 is just past "enable ". For "enable Poster cover_01" the next blank is at 13 and
  // the result is "cover_01". The split is at the first blank, so a target name may contain blanks
  // but a template name may not.
  const auto& entries = journal.Entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->channel != channel::kAr || !it->text.starts_with("enable ")) continue;
    auto blank = it->text.find(' ', 7);
    return blank == std::string::npos ? "" : it->text.substr(blank + 1);
  }
  return "";
}

// The match is exact and case-sensitive; an unknown name gives nullopt, which Track turns into its
// error text.
std::optional<TrackingState> StateNamed(const std::string& name) {
  if (name == "none") return TrackingState::NoPose;
  if (name == "limited") return TrackingState::Limited;
  if (name == "detected") return TrackingState::Detected;
  if (name == "tracked") return TrackingState::Tracked;
  if (name == "extended") return TrackingState::ExtendedTracked;
  return std::nullopt;
}

// Takes three arguments, the third being a metadata file or "-" for none. With "-" the metadata
// stays nullopt, which differs from an empty file's empty string. A file that cannot be read ends
// the command before the camera sees a result.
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

// The script names only the state; the target comes from the journal, so something must have been
// enabled before this command runs.
std::string Track(App& app, SimulatedTracking& camera, const ScriptCommand& c) {
  auto state = StateNamed(c.args[0]);
  if (!state) return "track takes none, limited, detected, tracked or extended";
  std::string target = LastEnabledTarget(app.world().journal());
  if (target.empty()) return "no target has been enabled for tracking yet";
  camera.SeeTrackingState(target, *state);
  return "";
}

// The object's live collider on it: what a touch on it meets.
const Collider* TouchableShape(const SceneObject& object) {
  // Requiring at least one vertex is what lets Press call front() on the mesh.
  for (const Collider* collider : object.ComponentsOf<Collider>())
    if (collider->activeAndEnabled() && collider->mesh && !collider->mesh->vertices.empty()) return collider;
  return nullptr;
}

// Both outputs are usable only when the returned text is empty. The camera check belongs here
// because Press dereferences Camera::Main without testing it again.
std::string FindTouchable(App& app, const std::string& name, SceneObject*& object, const Collider*& shape) {
  if (auto problem = FindNamedObject(*app.world().scene(), name, object); !problem.empty()) return problem;
  shape = TouchableShape(*object);
  if (!shape) return "'" + name + "' has no live collider to touch";
  if (!Camera::Main(*app.world().scene())) return "the scene has no main camera";
  return "";
}

// A tap aimed at the middle of the object's shape as the main camera sees
// it: the touch goes to whatever collider is nearest under that point.
std::string Press(App& app, const ScriptCommand& c) {
  SceneObject* object = nullptr;
  const Collider* shape = nullptr;
  if (auto problem = FindTouchable(app, c.args[0], object, shape); !problem.empty()) return problem;
  // The box is built in world space from transformed vertices, so rotation and scale count.
  // Seeding it with the first vertex avoids a false corner at the origin: x values from 2 to 6
  // give a middle of 4, not 3.
  Vec3 low = shape->transform().LocalToWorldPoint(shape->mesh->vertices.front());
  Vec3 high = low;
  for (const Vec3& v : shape->mesh->vertices) {
    const Vec3 w = shape->transform().LocalToWorldPoint(v);
    low = {std::min(low.x, w.x), std::min(low.y, w.y), std::min(low.z, w.z)};
    high = {std::max(high.x, w.x), std::max(high.y, w.y), std::max(high.z, w.z)};
  }
  const Vec3 screen = Camera::Main(*app.world().scene())->WorldToScreen((low + high) * 0.5f);
  // A depth of zero or less means the point is not in front of the camera, so its x and y are no
  // place to touch.
  if (screen.z <= 0) return "'" + c.args[0] + "' is behind the camera";
  PointerInput input(app.world());
  if (!input.PressAt({screen.x, screen.y})) {
    app.world().log().Write("scenario: the touch on " + object->Path() + " met nothing");
    return "";
  }
  // A nearer object may take the touch; that is logged and the touch still completes there. The
  // comparison has to come before Release, while the press is still held.
  if (input.pressed() != object) app.world().log().Write("scenario: the touch on " + object->Path() + " met " + input.pressed()->Path());
  input.Release();
  return "";
}

// A touch that goes down on the object at the first point and comes up at
// the second: one drag over it.
std::string Drag(App& app, const ScriptCommand& c) {
  SceneObject* object = nullptr;
  const Collider* shape = nullptr;
  if (auto problem = FindTouchable(app, c.args[0], object, shape); !problem.empty()) return problem;
  // All four coordinates are parsed before the press, so a bad one cannot leave a touch half done.
  // "drag Globe 100 200 300 200" goes down at (100, 200) and comes up at (300, 200).
  float at[4];
  for (int i = 0; i < 4; ++i) {
    const auto value = ScreenNumber(c.args[i + 1]);
    if (!value) return "drag takes screen coordinates, not '" + c.args[i + 1] + "'";
    at[i] = *value;
  }
  PointerInput input(app.world());
  if (!input.Press(*object, {at[0], at[1]})) {
    app.world().log().Write("scenario: " + object->Path() + " did not take the touch");
    return "";
  }
  input.MoveTo({at[2], at[3]});
  input.Release();
  return "";
}

// Calls the Button component directly, with no pointer, camera or collider involved, unlike tap
// and press.
std::string Click(App& app, const ScriptCommand& c) {
  SceneObject* object = nullptr;
  if (auto problem = FindNamedObject(*app.world().scene(), c.args[0], object); !problem.empty()) return problem;
  auto* button = object->ComponentOf<Button>();
  if (!button) return "'" + c.args[0] + "' is not a button";
  if (!button->Click()) app.world().log().Write("scenario: " + object->Path() + " did not take the click");
  return "";
}

}  // namespace

// Handlers index command.args without checking its size, so the argument count must be right
// before this call. A name that matches no branch is reported as text.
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
  if (name == "press") return Press(app, command);
  if (name == "drag") return Drag(app, command);
  if (name == "gesture") return DeliverGesture(app, command);
  if (name == "tap" || name == "swipe") return DeliverUiTouch(app, command);
  if (name == "answer") return AnswerMessageBox(app, command);
  if (name == "page" || name == "page-error" || name == "page-close") return DeliverPageEvent(simulated.pages, command);
  if (name == "push") return DeliverPushEvent(app, simulated, environment, command);
  return "'" + name + "' is not available in this build";
}

// An unknown code returns before the assignment, so the error set earlier stays in force.
std::string SetInitError(SimulatedTracking& camera, const std::string& codeName) {
  auto error = InitErrorFromCodeName(codeName);
  if (!error) return "unknown init error '" + codeName + "'";
  camera.initError = *error;
  return "";
}

}  // namespace orvella
