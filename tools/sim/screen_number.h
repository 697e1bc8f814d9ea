#pragma once
#include <optional>
#include <string>

namespace orvella {

// A script's screen quantity (pixels, degrees, a ratio): the whole word as
// a finite number, or none.
std::optional<float> ScreenNumber(const std::string& text);

}  // namespace orvella
