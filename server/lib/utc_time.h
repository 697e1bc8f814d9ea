#pragma once
#include <string>

namespace orvella::server {

enum class TimestampPrecision { Seconds, Milliseconds };

// Now, in UTC, as ISO 8601: "2026-12-24T03:16:27Z" or "2026-12-24T03:16:27.123Z".
// Written by the server rather than the store, so both engines record the same text.
std::string UtcTimestamp(TimestampPrecision precision);

}  // namespace orvella::server
