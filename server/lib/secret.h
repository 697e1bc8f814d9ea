#pragma once
#include <string>
#include <string_view>

namespace orvella::server {

// True when given equals expected, in time that does not depend on where
// they differ. An empty expected secret matches nothing: a key left
// unconfigured refuses every request instead of accepting a blank one.
bool MatchesSecret(std::string_view given, std::string_view expected);

// A new secret of 32 lower-case hexadecimal digits from the system's
// random source. Throws std::runtime_error when that source fails.
std::string MakeSecret();

}  // namespace orvella::server
