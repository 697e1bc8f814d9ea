/*
 * Plays scripted taps and swipes on a named scene object through PointerInput. A name or number
 * that cannot be used comes back as text, while a touch the object refuses is only logged.
 */
#include "tools/sim/ui_touch_events.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/pointer_input.h"
#include "tools/sim/named_object.h"
#include "tools/sim/screen_number.h"

namespace orvella {

namespace {

// The numbers are parsed before the finger goes down, so a bad one leaves nothing pressed. With
// arguments "List 0 -120" the movement is (0, -120).
std::string Swipe(App& app, SceneObject& object, const ScriptCommand& c) {
  Vec2 movement;
  for (std::size_t i = 1; i < c.args.size(); ++i) {
    const auto value = ScreenNumber(c.args[i]);
    if (!value) return "swipe takes screen pixels, not '" + c.args[i] + "'";
    (i == 1 ? movement.x : movement.y) = *value;
  }
  PointerInput input(app.world());
  if (!input.Press(object)) {
    app.world().log().Write("scenario: " + object.Path() + " did not take the touch");
    return "";
  }
  input.MoveBy(movement);
  input.Release();
  return "";
}

}  // namespace

// Reads args[0] unchecked, so the command must carry an object name.
std::string DeliverUiTouch(App& app, const ScriptCommand& command) {
  SceneObject* object = nullptr;
  if (auto problem = FindNamedObject(*app.world().scene(), command.args[0], object); !problem.empty()) return problem;
  if (command.name == "swipe") return Swipe(app, *object, command);
  if (!PointerInput(app.world()).Tap(*object))
    app.world().log().Write("scenario: " + object->Path() + " did not take the touch");
  return "";
}

}  // namespace orvella
