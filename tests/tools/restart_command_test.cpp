// The runner's "restart": the app's process ends at once and a new one
// starts on the same storage, which keeps what the ended one had written
// even where its components would have cleaned up on their way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/temp_folder.h"
#include "tests/tools/runner_fixture.h"
#include "tools/sim/abrupt_end.h"
#include "tools/sim/scenario_runner.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

// Deletes its file when it ends, as the camera-view menu empties the cache
// when its scene ends.
class Tidy : public Component {
 public:
  void OnDisabled() override { fs::remove(world().storage().root() / "kept.txt"); }
};

class RestartCommand : public ::testing::Test {
 protected:
  RestartCommand() {
    simulated.emplace(Launch());
    environment.restartApp = [this] {
      EndAbruptly(app);
      SimulatedBackends next = Launch();
      return RestartedApp{*app, next};
    };
    runner = std::make_unique<ScenarioRunner>(*app, *simulated, environment, 30);
  }

  SimulatedBackends Launch() {
    Backends backends;
    SimulatedBackends made = FillSimulated(backends);
    app = std::make_unique<App>(AppConfig{.baseUrl = "https://content.invalid", .dataDir = folder.path().string()},
                                std::move(backends));
    app->world().RegisterScene("Stage", [](Scene& s) { s.CreateObject("Tidy").Add<Tidy>(); });
    ++launches;
    return made;
  }
  std::optional<ExpectationFailure> Run(const std::string& script) { return runner->Run(ParseScript(script)); }
  std::string Refusal(const std::string& script) {
    return testing::RefusalOf([&] { Run(script); });
  }

  TempFolder folder;
  std::unique_ptr<App> app;
  std::optional<SimulatedBackends> simulated;
  ScenarioEnvironment environment;
  std::unique_ptr<ScenarioRunner> runner;
  int launches = 0;
};

TEST_F(RestartCommand, ANewAppStartsOnTheStorageAsTheEndedOneLeftIt) {
  EXPECT_FALSE(Run("start Stage\nframes 2\npref LANGUAGE ENG\n"));
  std::ofstream(folder.path() / "kept.txt") << "slides";

  EXPECT_FALSE(Run("restart\n"));
  EXPECT_EQ(launches, 2);
  EXPECT_EQ(app->world().time().frameCount, 0) << "a new world";
  EXPECT_TRUE(fs::exists(folder.path() / "kept.txt")) << "the ended scene's clean-up never reached the storage";
  EXPECT_EQ(app->world().prefs().Read("LANGUAGE"), "ENG");
  EXPECT_FALSE(fs::exists(folder.path().string() + ".ended"));

  // The new app waits for its start, and expectations see its journal only.
  EXPECT_NE(Refusal("frames 1\n").find("the app has not started yet"), std::string::npos);
  EXPECT_FALSE(Run("start Stage\nframes 1\nexpect-count 1 scene load Stage\nexpect-file kept.txt\n"));
}

TEST_F(RestartCommand, ARunThatCannotRestartOrHasNotStartedRefusesIt) {
  EXPECT_NE(Refusal("restart\n").find("the app has not started yet"), std::string::npos);
  ScenarioRunner plain(*app, *simulated, ScenarioEnvironment{}, 30);
  plain.Run(ParseScript("start Stage\n"));
  try {
    plain.Run(ParseScript("restart\n"));
    ADD_FAILURE() << "restarted without a way to";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("this run cannot restart the app"), std::string::npos);
  }
  EXPECT_NE(Refusal("restart now\n"), "");
}

}  // namespace
}  // namespace orvella
