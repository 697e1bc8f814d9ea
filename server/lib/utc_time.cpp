/*
 * Formats the current time as UTC text, with the fraction added by hand because strftime has none.
 */
#include "server/lib/utc_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace orvella::server {

std::string UtcTimestamp(TimestampPrecision precision) {
  // Read once, so that the seconds and milliseconds belong to the same instant.
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  if (precision == TimestampPrecision::Milliseconds) {
    // Keeps the part below a second: 5042 ms gives 42, printed as ".042".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    length += static_cast<std::size_t>(std::snprintf(text + length, sizeof text - length, ".%03d",
                                                     static_cast<int>(millis)));
  }
  return std::string(text, length) + "Z";
}

}  // namespace orvella::server
