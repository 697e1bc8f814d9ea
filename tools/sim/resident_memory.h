#pragma once
#include <optional>

namespace orvella {

// The process's resident set in KiB, as the kernel reports it; none where
// /proc is not there to ask.
std::optional<long> ResidentKibibytes();

}  // namespace orvella
