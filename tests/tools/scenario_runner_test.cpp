// The runner's expectations over the journal, with and without a mark,
// checked on an app that is never started: the lines are recorded by hand.
#include "tools/sim/scenario_runner.h"

#include <gtest/gtest.h>

#include "platform/engine/temp_folder.h"

namespace orvella {
namespace {

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  // Records `lines` ("CHANNEL TEXT", or "mark" to run that command there), then
  // runs `script`: the line of the expectation that failed, or 0 when all held.
  int FailingLine(const std::vector<std::string>& lines, const std::string& script) {
    Backends backends;
    SimulatedBackends simulated = FillSimulated(backends);
    App app{AppConfig{.baseUrl = "https://content.invalid", .dataDir = folder.path().string()}, std::move(backends)};
    ScenarioRunner runner(app, simulated, ScenarioEnvironment{}, 30);
    for (const auto& line : lines) {
      if (line == "mark") {
        runner.Run(ParseScript("mark\n"));
        continue;
      }
      auto blank = line.find(' ');
      app.world().journal().Record(line.substr(0, blank), line.substr(blank + 1));
    }
    auto failure = runner.Run(ParseScript(script));
    return failure ? failure->line : 0;
  }

  TempFolder folder;
};

TEST_F(ScenarioRunnerTest, ExpectationsCountOnlyLinesAfterTheLastMark) {
  const std::vector<std::string> journal = {"log Marker numero 1", "log insertMarker", "http GET a.zip",
                                            "log Marker numero 2", "http GET b.zip"};
  struct Case {
    const char* script;
    int failingLine;  // 0: every expectation holds
  };
  const Case cases[] = {
      {"expect-count 2 log Marker numero\nexpect-count 1 log insertMarker\nexpect-count 0 log absent\n", 0},
      {"expect-count 2 http GET\nexpect-count 3 http GET\n", 2},
      {"expect-count 1 http GET\n", 1},
      {"expect-count 0 video GET\nexpect-count 2 http zip\n", 0},  // the channel is matched whole
      {"expect log Marker numero 1\nexpect-not log Marker numero 3\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FailingLine(journal, c.script), c.failingLine) << c.script;
}

TEST_F(ScenarioRunnerTest, AMarkHidesEverythingBeforeIt) {
  const std::vector<std::string> journal = {"log Marker numero 1", "http GET a.zip", "mark", "log Marker numero 2",
                                            "mark", "http GET b.zip"};
  struct Case {
    const char* script;
    int failingLine;
  };
  const Case cases[] = {
      {"expect-count 1 http GET\nexpect http b.zip\nexpect-not http a.zip\n", 0},
      {"expect-not log Marker numero\nexpect-count 0 log Marker\n", 0},  // the second mark hides the first's lines
      {"expect log Marker numero 2\n", 1},
      {"expect-not http b.zip\n", 1},
      {"mark\nexpect-count 0 http GET\nexpect-not http b.zip\nexpect http GET\n", 4},
  };
  for (const auto& c : cases) EXPECT_EQ(FailingLine(journal, c.script), c.failingLine) << c.script;
}

TEST_F(ScenarioRunnerTest, ACountThatIsNotAWholeNumberIsABadScript) {
  for (const char* count : {"two", "-1", "1.5", "3x", "inf"}) {
    try {
      FailingLine({}, std::string("expect-count ") + count + " log text\n");
      ADD_FAILURE() << "accepted " << count;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(count), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace orvella
