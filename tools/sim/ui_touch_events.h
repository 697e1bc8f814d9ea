#pragma once
#include <string>

#include "app/app.h"
#include "tools/sim/script.h"

namespace orvella {

// Touches on UI widgets as a finger makes them, on an object named as
// "click" takes it:
// - "tap OBJECT": down and up on it; every widget on it hears the press and
//   the click (a toggle flips, then a button on it clicks);
// - "swipe OBJECT DX [DY]": down on it, one move of DX, DY screen pixels
//   (x right, y up; DY 0 when left out) and up again: a drag, as a scroll
//   view takes it.
// A touch the object does not take (it is hidden, or the UI camera's input
// is off) is logged as a "scenario:" line. Returns why the command could not
// run, or the empty text.
std::string DeliverUiTouch(App& app, const ScriptCommand& command);

}  // namespace orvella
