/*
 * Checks a gesture's words and turns them into a single two-finger stroke about the middle of the
 * screen. The three kinds share one Stroke call, where the parts not asked for keep values that
 * change nothing: no movement, a twist of 0 and a pinch ratio of 1.
 */
#include "tools/sim/gesture_events.h"

#include <cmath>

#include "platform/ui/touch_gestures.h"
#include "tools/sim/screen_number.h"

namespace orvella {

std::string DeliverGesture(App& app, const ScriptCommand& c) {
  const auto& a = c.args;
  const bool move = a[0] == "move";
  if (!move && a[0] != "twist" && a[0] != "pinch") return "gesture takes move, twist or pinch";
  // The count includes the kind itself: "move 5 -3" is three words, "twist 90" two.
  if (a.size() != (move ? 3u : 2u))
    return move ? "gesture move takes DX DY" : "gesture " + a[0] + " takes one number";
  float values[2] = {0, 0};
  for (std::size_t i = 1; i < a.size(); ++i) {
    const auto value = ScreenNumber(a[i]);
    if (!value) return "gesture " + a[0] + " takes numbers, not '" + a[i] + "'";
    values[i - 1] = *value;
  }
  Vec2 movement;
  float twist = 0, pinch = 1;
  if (move) {
    movement = {values[0], values[1]};
  } else if (a[0] == "twist") {
    // Exactly 180 is refused too, since a half turn either way ends with the fingers in the same
    // places.
    if (std::abs(values[0]) >= 180) return "gesture twist takes less than 180 degrees either way";
    twist = values[0];
  } else {
    if (values[0] <= 0) return "gesture pinch takes a ratio above 0";
    pinch = values[0];
  }
  const Device& screen = app.world().device();
  const Vec2 middle{static_cast<float>(screen.screenWidth()) / 2, static_cast<float>(screen.screenHeight()) / 2};
  TouchGestures::Of(app.world()).Stroke(middle, movement, twist, pinch);
  return "";
}

}  // namespace orvella
