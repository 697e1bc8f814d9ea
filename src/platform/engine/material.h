#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/engine/picture.h"

namespace orvella {

// How a renderer shades its mesh: one colour whose alpha fades it, the
// texture laid on through the mesh's texture coordinates (its texels
// multiplied by the colour; none draws the plain colour), and the offsets of
// its textures by slot name ("_MainTex"...), in texture sizes, for textures
// that scroll.
//
// The shading is known by name (see ShaderCatalogue), with the name its
// colour goes by ("_Color", "_TintColor", or empty for a shading without
// one), its numeric settings and keywords by name, and its place in the draw
// order (2000 opaque, 3000 blended). Drawing reads the colour, its alpha and
// the texture.
struct Material {
  Color color;
  std::shared_ptr<const Picture> texture;
  std::map<std::string, Vec2> textureOffsets;

  std::string shader = "Standard";
  std::string colorName = "_Color";
  std::map<std::string, float> settings;
  std::set<std::string> keywords;
  int renderQueue = 2000;
};

}  // namespace orvella
