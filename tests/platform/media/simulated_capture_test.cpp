/*
 * Drives the simulated capture's local time from a virtual clock, checking that a set time runs on
 * through calendar rollovers and that impossible times are rejected.
 */
#include "platform/media/simulated_capture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvella {
namespace {

bool Same(const LocalTime& a, const LocalTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second;
}

TEST(SimulatedCapture, ItsClockRunsOnFromTheTimeItWasSetRollingOverAsAClockDoes) {
  VirtualClock clock;
  SimulatedCapture capture(clock);
  // Time that passed before the set must not count: the new time runs from the moment it is set.
  clock.Advance(5);
  capture.SetLocalTime({2024, 2, 28, 23, 59, 58});
  clock.Advance(1.5);
  EXPECT_TRUE(Same(capture.Now(), {2024, 2, 28, 23, 59, 59}));
  // The half seconds add up: 58 + 1.5 reads as 59, and 58 + 3 is 61, one second past midnight.
  clock.Advance(1.5);
  EXPECT_TRUE(Same(capture.Now(), {2024, 2, 29, 0, 0, 1}));  // a leap year
  capture.SetLocalTime({2023, 12, 31, 23, 59, 59});
  clock.Advance(1);
  EXPECT_TRUE(Same(capture.Now(), {2024, 1, 1, 0, 0, 0}));
}

TEST(SimulatedCapture, ATimeThatDoesNotExistIsRefused) {
  VirtualClock clock;
  SimulatedCapture capture(clock);
  for (const LocalTime& bad : {LocalTime{2023, 2, 29, 12, 0, 0}, LocalTime{2024, 13, 1, 0, 0, 0},
                               LocalTime{2024, 1, 1, 24, 0, 0}, LocalTime{2024, 1, 1, 0, 60, 0}})
    EXPECT_THROW(capture.SetLocalTime(bad), std::invalid_argument);
  // The refused times left the starting time untouched.
  EXPECT_TRUE(Same(capture.Now(), {2024, 1, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace orvella
