// The runner's phone senses and parts: "accel", "location", "torch none"
// and "clock", before or after the app starts.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/runner_fixture.h"

namespace orvella {
namespace {

class PhoneStateCommands : public testing::RunnerFixture {
 protected:
  // An empty scene is enough, since these tests look at the phone and not at objects; it only
  // gives "start" a name to load.
  PhoneStateCommands() { app.world().RegisterScene("Stage", [](Scene&) {}); }

};

TEST_F(PhoneStateCommands, EachSetsItsPartOfThePhoneBeforeOrAfterStart) {
  // The torch and the clock are set before start, the acceleration and the location after it, so
  // one script covers both times. The date is day first: 07-03-2024 is 7 March.
  Run("torch none\nclock 15:05:09 07-03-2024\nstart Stage\naccel 12 -0.5 -1\nlocation 45.46 9.19\n");
  EXPECT_FALSE(simulated.tracking.hasTorch());
  EXPECT_TRUE(ApproxEqual(app.world().device().acceleration(), {12, -0.5f, -1}));
  ASSERT_TRUE(app.world().device().lastFix());
  EXPECT_NEAR(app.world().device().lastFix()->latitude, 45.46, 1e-4);
  EXPECT_NEAR(app.world().device().lastFix()->longitude, 9.19, 1e-4);
  const LocalTime now = simulated.capture.Now();
  EXPECT_EQ(now.hour, 15);
  EXPECT_EQ(now.second, 9);
  EXPECT_EQ(now.day, 7);
  EXPECT_EQ(now.month, 3);
  EXPECT_EQ(now.year, 2024);
  Run("wait 2\n");
  // The clock was set to second 9 and the script waited 2 s, hence 11.
  EXPECT_EQ(simulated.capture.Now().second, 11);  // the phone's clock runs on

  Run("location off\n");
  EXPECT_FALSE(app.world().device().locationEnabledByUser());
}

// None of these scripts starts the app, so each value is refused on its own account. The clock
// cases differ in kind: 3:05:09 lacks a digit and 2024-03-07 has the wrong order, while 30-02-2024
// and 25:00:00 have the right form but name no real time.
TEST_F(PhoneStateCommands, WrongValuesAreBadScripts) {
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"accel 1 two 3", "accel takes three numbers"},
      {"location 91 0", "location takes a latitude"},
      {"location on", "location takes LAT LON or off"},
      {"torch yes", "torch takes none"},
      {"clock 3:05:09 07-03-2024", "clock takes HH:MM:SS DD-MM-YYYY"},
      {"clock 15:05:09 2024-03-07", "clock takes HH:MM:SS DD-MM-YYYY"},
      {"clock 15:05:09 30-02-2024", "no such time"},
      {"clock 25:00:00 01-01-2024", "no such time"},
  };
  for (const auto& c : cases) EXPECT_NE(Refusal(c.line).find(c.why), std::string::npos) << c.line << ": " << Refusal(c.line);
}

}  // namespace
}  // namespace orvella
