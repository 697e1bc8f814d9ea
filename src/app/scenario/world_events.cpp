/*
 * Answers any command with a refusal naming it, and touches neither app nor environment.
 */
#include "app/scenario/world_events.h"

namespace orvella {

std::string DeliverWorldEvent(App& /*app*/, const ScenarioEnvironment& /*environment*/, const ScriptCommand& command) {
  return "'" + command.name + "' is not available in this build";
}

}  // namespace orvella
