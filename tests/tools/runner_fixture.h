#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/temp_folder.h"
#include "tools/sim/scenario_runner.h"

namespace orvella::testing {

// The message `run` refuses its script with; empty when it ran.
template <typename RunScript>
std::string RefusalOf(RunScript&& run) {
  try {
    run();
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "";
}

// The app on the simulated backends with a runner over it, for tests of the
// runner's commands; scenes are the test's own.
class RunnerFixture : public ::testing::Test {
 protected:
  void Run(const std::string& script) { runner.Run(ParseScript(script)); }
  // The message a bad script is refused with; empty when it ran.
  std::string Refusal(const std::string& script) {
    return RefusalOf([&] { Run(script); });
  }

  TempFolder folder;
  Backends backends;
  SimulatedBackends simulated = FillSimulated(backends);
  App app{AppConfig{.baseUrl = "https://content.invalid", .dataDir = folder.path().string()}, std::move(backends)};
  ScenarioRunner runner{app, simulated, ScenarioEnvironment{}, 30};
};

}  // namespace orvella::testing
