/*
 * Accepts a word if stof uses all of it and the value is finite: -1.5 passes, 12px and inf give
 * none.
 */
#include "tools/sim/screen_number.h"

#include <cmath>
#include <exception>

namespace orvella {

std::optional<float> ScreenNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    const float value = std::stof(text, &used);
    if (used == text.size() && std::isfinite(value)) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace orvella
