#pragma once
#include <string>

#include "app/app.h"
#include "tools/sim/script.h"

namespace orvella {

// The finger gestures of a script, made by two fingers about the middle of
// the screen and measured whole in the next frame: "gesture move DX DY"
// (pixels, y up), "gesture twist DEGREES" (counter-clockwise, less than
// half a turn either way) and "gesture pinch RATIO" (the fingers' spread
// after over before, above 0). Returns why it could not, or the empty text.
std::string DeliverGesture(App& app, const ScriptCommand& command);

}  // namespace orvella
