/*
 * Writes numbers, vectors and colours as short texts, with CompactNumber formatting each part.
 */
#include "platform/ui/compact_text.h"

#include <sstream>

namespace orvella {

std::string CompactNumber(double value) {
  std::ostringstream out;
  // Negative zero equals 0, so the test swaps it for plain 0.0, which prints without a sign.
  out << (value == 0 ? 0.0 : value);
  return out.str();
}

std::string CompactText(Vec3 v) {
  return "(" + CompactNumber(v.x) + ", " + CompactNumber(v.y) + ", " + CompactNumber(v.z) + ")";
}

std::string CompactText(const Color& c) {
  return "(" + CompactNumber(c.r) + ", " + CompactNumber(c.g) + ", " + CompactNumber(c.b) + ", " +
         CompactNumber(c.a) + ")";
}

}  // namespace orvella
