/*
 * Runs the script's floor, tap, pinch and twist commands. A floor goes straight to the simulated
 * tracking, a tap to the world's ScreenTaps, and the two gestures are reworded and passed to
 * DeliverGesture. IsPlacementCommand should be asked first, since RunPlacementCommand takes a name
 * it does not know for a gesture.
 */
#include "tools/sim/placement_events.h"

#include "platform/ar/placer.h"
#include "platform/ar/screen_taps.h"
#include "tools/sim/gesture_events.h"
#include "tools/sim/screen_number.h"

namespace orvella {

namespace {

std::string SetFloor(SimulatedTracking& camera, const std::string& height) {
  if (height == "none") {
    camera.floor.floorHeight.reset();
    return "";
  }
  const auto value = ScreenNumber(height);
  if (!value) return "floor takes a height or none, not '" + height + "'";
  camera.floor.floorHeight = *value;
  return "";
}

std::string Tap(App& app, const ScriptCommand& c) {
  const auto x = ScreenNumber(c.args[0]);
  const auto y = ScreenNumber(c.args[1]);
  if (!x || !y) return "tap takes screen coordinates, not '" + c.args[0] + " " + c.args[1] + "'";
  if (c.args.size() == 3 && c.args[2] != "double") return "tap X Y takes double or nothing after the point";
  // The last value is the number of taps: 2 with the word "double", otherwise 1.
  ScreenTaps::Of(app.world()).Tap({{*x, *y}, c.args.size() == 3 ? 2 : 1});
  return "";
}

bool SomethingPlaced(App& app) {
  for (const Placer* placer : app.world().scene()->FindComponents<Placer>())
    if (placer->IsPlaced()) return true;
  return false;
}

}  // namespace

bool IsPlacementCommand(const ScriptCommand& command) {
  const std::string& name = command.name;
  // The count also protects Tap, which reads two coordinates without checking that they are there.
  return name == "floor" || name == "pinch" || name == "twist" || (name == "tap" && command.args.size() >= 2);
}

std::string RunPlacementCommand(App& app, const SimulatedBackends& simulated, const ScriptCommand& command,
                                bool started) {
  // Handled ahead of the start check because it touches only the simulated tracking, not the app.
  if (command.name == "floor") return SetFloor(simulated.tracking, command.args[0]);
  if (!started) return "the app has not started yet";
  if (command.name == "tap") return Tap(app, command);
  // Asked only for pinch and twist; a tap has already returned, so it works with nothing placed.
  if (!SomethingPlaced(app)) return "nothing is placed to " + command.name;
  // "pinch 1.5" becomes the command "gesture" with the arguments "pinch" and "1.5", so
  // DeliverGesture checks the number and its range.
  ScriptCommand gesture = command;
  gesture.name = "gesture";
  gesture.args.insert(gesture.args.begin(), command.name);
  return DeliverGesture(app, gesture);
}

}  // namespace orvella
