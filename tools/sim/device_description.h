#pragma once
#include <string>

#include "platform/engine/simulated_device.h"
#include "tools/sim/script.h"

namespace orvella {

// "device model|name|type TEXT": that part of the simulated phone's
// description (the type one of "Unknown", "Handheld", "Console" and
// "Desktop"). Returns why it could not, or the empty text.
std::string SetDeviceDescription(SimulatedDevice& device, const ScriptCommand& command);

}  // namespace orvella
