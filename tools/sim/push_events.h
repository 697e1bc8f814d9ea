#pragma once
#include <string>

#include "app/app.h"
#include "tools/sim/scenario_runner.h"

namespace orvella {

// The push commands of a script:
// - "push received ID KEY=VALUE..." and "push opened ID KEY=VALUE...": the
//   push-notification service hands the app a notification with that id
//   and additional data (none, or blank-separated pairs such as
//   "targetURL=..."; "${BASE_URL}" in a value becomes the content server's
//   base URL), as arriving while the app runs or as opened by the user. One
//   that the app's service is not started to hear is dropped with a log line.
// - "push notify TEXT": a notification for this phone is added on the content
//   server through its loopback admin request; a log line gives its id.
// Returns why the command could not run, or the empty text.
std::string DeliverPushEvent(App& app, const SimulatedBackends& simulated, const ScenarioEnvironment& environment,
                             const ScriptCommand& command);

}  // namespace orvella
