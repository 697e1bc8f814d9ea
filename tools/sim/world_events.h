#pragma once
#include <string>

#include "app/app.h"
#include "tools/sim/scenario_runner.h"

namespace orvella {

// Hands a user or world event of a script to the simulated backends:
// recognition results, tracking states, engine errors, clicks, message-box
// answers and page events. Returns why it could not, or the empty text.
std::string DeliverWorldEvent(App& app, const SimulatedBackends& simulated, const ScenarioEnvironment& environment,
                              const ScriptCommand& command);

// The tracking engine fails to start cloud recognition with this code from
// the next start on (given before "start", the first one).
std::string SetInitError(SimulatedTracking& camera, const std::string& codeName);

}  // namespace orvella
