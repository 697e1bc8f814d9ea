/*
 * Supplies two numbers for sizing a placed model, the extent of its mesh and the divisor in the
 * scale setting's text; unusable input gives 0 or nullopt.
 */
#include "placement/placement_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/log.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene_object.h"

namespace orvella {

float LargestHalfExtent(const Renderer& renderer) {
  if (!renderer.mesh || renderer.mesh->vertices.empty()) return 0;
  Vec3 low = renderer.mesh->vertices.front();
  Vec3 high = low;
  for (const Vec3& at : renderer.mesh->vertices) {
    low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
    high = {std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)};
  }
  // Scaling after measuring keeps rotation out of the result. A mirrored object has a negative
  // scale, hence abs: half-extents 1, 2, 1 at scale 1, -3, 1 give 6.
  const Vec3 size = renderer.transform().worldScale();
  const Vec3 half = (high - low) * 0.5f;
  return std::max({half.x * std::abs(size.x), half.y * std::abs(size.y), half.z * std::abs(size.z)});
}

std::optional<int> ScaleDivisor(const std::string& factorText, Log& log) {
  const auto first = factorText.find_first_not_of(" \t\r\n");
  std::string text = first == std::string::npos
                         ? ""
                         : factorText.substr(first, factorText.find_last_not_of(" \t\r\n") - first + 1);
  // from_chars accepts a minus but no plus, so "+12" loses its plus and gives 12, while "+-5"
  // keeps it and fails.
  if (text.starts_with('+') && !text.starts_with("+-")) text.erase(0, 1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check turns down "12.5", where parsing stops at the point.
  const bool whole = !text.empty() && error == std::errc() && end == text.data() + text.size();
  if (whole && value != 0 && value >= std::numeric_limits<std::int16_t>::min() &&
      value <= std::numeric_limits<std::int16_t>::max())
    return value;
  log.Write("Android3DScaleFactor \"" + factorText +
            "\" is not a whole number from -32768 to 32767 other than 0: the model keeps its own scale");
  return std::nullopt;
}

}  // namespace orvella
