#pragma once
#include <map>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/math.h"

namespace orvella {

// How a renderer shades its mesh: one colour whose alpha fades it, and the
// offsets of its textures by slot name ("_MainTex"...), in texture sizes,
// for textures that scroll.
struct Material {
  Color color;
  std::map<std::string, Vec2> textureOffsets;
};

}  // namespace orvella
