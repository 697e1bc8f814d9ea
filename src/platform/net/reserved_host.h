#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace orvella {

// The host of `url` when it lies in the reserved top-level domain "invalid",
// which no name server may resolve; nullopt for any other address (or one
// without a host).
std::optional<std::string> ReservedInvalidHost(std::string_view url);

}  // namespace orvella
