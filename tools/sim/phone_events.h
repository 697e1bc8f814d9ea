#pragma once
#include <string>

#include "tools/sim/script.h"
#include "tools/sim/simulated_backends.h"

namespace orvella {

// The phone's senses and parts a script sets, before or after start:
// "accel X Y Z" (the accelerometer reads that, in g, from now on),
// "location LAT LON" (location on, its last fix there) and "location off"
// (the user has turned location off), "torch none" (a camera without a
// torch) and "clock HH:MM:SS DD-MM-YYYY" (the phone's local time now, on a
// 24-hour clock). Returns why it could not, or the empty text.
std::string SetPhoneState(const SimulatedBackends& simulated, const ScriptCommand& command);

// Whether `name` is one of the commands above.
bool IsPhoneStateCommand(const std::string& name);

}  // namespace orvella
