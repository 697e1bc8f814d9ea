#include "platform/media/simulated_capture.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace orvella {

namespace {

using namespace std::chrono;

// The reading as seconds on a calendar without time zones: adding to it
// rolls minutes, days, months and years over as a clock does.
sys_seconds AsSeconds(const LocalTime& t) {
  const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
  return sys_days{date} + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

LocalTime FromSeconds(sys_seconds at) {
  const sys_days date = floor<days>(at);
  const year_month_day ymd{date};
  const hh_mm_ss clock{at - date};
  return LocalTime{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(clock.hours().count()),
                   static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count())};
}

}  // namespace

SimulatedCapture::SimulatedCapture(const Clock& clock) : clock_(clock), setAt_(clock.Now()) {}

void SimulatedCapture::SetLocalTime(const LocalTime& time) {
  const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                            day{static_cast<unsigned>(time.day)}};
  const bool clockOk = time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60 &&
                       time.second >= 0 && time.second < 60;
  if (!date.ok() || time.month < 1 || time.day < 1 || !clockOk)
    throw std::invalid_argument("no such local time");
  setTo_ = time;
  setAt_ = clock_.Now();
}

LocalTime SimulatedCapture::Now() const {
  // A whisker over the frame sums' rounding, so a second that has run shows.
  const auto run = seconds{static_cast<long long>(std::floor(clock_.Now() - setAt_ + 1e-6))};
  return FromSeconds(AsSeconds(setTo_) + run);
}

}  // namespace orvella
