#pragma once
#include <string>

#include "app/app.h"
#include "tools/sim/script.h"
#include "tools/sim/simulated_backends.h"

namespace orvella {

// The ground-plane side of a script:
// - "floor Y": the camera sees a level floor at height Y (world units, the
//   phone starting at height 0); "floor none": no surface is detected. It
//   may come before or after start.
// - "tap X Y" and "tap X Y double": a tap, or a double tap, on the screen
//   point X Y (pixels from the bottom-left corner), which the plane finder
//   hears in the next frame.
// - "pinch RATIO" and "twist DEGREES": the two-finger gestures of "gesture
//   pinch" and "gesture twist", made on the placed object (the script fails
//   when nothing is placed).
// Returns why the command could not run, or the empty text.
std::string RunPlacementCommand(App& app, const SimulatedBackends& simulated, const ScriptCommand& command,
                                bool started);

// Whether the command is one of the above ("tap OBJECT", with one word, is
// a touch on a widget instead).
bool IsPlacementCommand(const ScriptCommand& command);

}  // namespace orvella
