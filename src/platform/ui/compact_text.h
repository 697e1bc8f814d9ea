#pragma once
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/color.h"

namespace orvella {

// Short decimal texts for the journal: "0.4", "-300", "8.4219" (up to six
// significant digits, no trailing zeros, never "-0").
std::string CompactNumber(double value);
// "(0, -300, 0)"
std::string CompactText(Vec3 v);
// "(1, 0.5, 0, 1)", red, green, blue, alpha.
std::string CompactText(const Color& c);

}  // namespace orvella
