#pragma once
#include <vector>

#include "platform/engine/device_types.h"
#include "tools/sim/script.h"

namespace orvella {

// The script with the screen points and movements of its touches ("tap",
// "drag", "swipe", "gesture move") moved from the `written` screen they were
// written for to `shown`, so a script made for one phone plays on a screen
// of another size. Words that are no numbers are left for the runner to
// refuse.
std::vector<ScriptCommand> ScaledToScreen(std::vector<ScriptCommand> script, ScreenSize written, ScreenSize shown);

}  // namespace orvella
