#pragma once
#include "platform/engine/color.h"

namespace orvella {

// How a renderer shades its mesh: one colour whose alpha fades it.
struct Material {
  Color color;
};

}  // namespace orvella
