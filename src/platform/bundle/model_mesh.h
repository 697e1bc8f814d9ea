#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/engine/picture.h"

namespace orvella {

// The first mesh of a glTF binary file: its first triangle primitive's
// vertices, texture coordinates (one per vertex, or none) and triangle
// indices, and its material's base colour (white without one) and base
// colour texture (none without one), which multiplies the colour.
struct ModelMesh {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> triangles;  // three indices a triangle, each below vertices.size()
  Color colour;
  std::shared_ptr<const Picture> texture;
};

// What a model's texture may take once decoded: pixels a side, and bytes
// out of what is left of its bundle's unpacked size, which the decoded
// texture uses up.
struct TextureBudget {
  int maxSide = 4096;
  std::uint64_t bytesLeft = 0;
};

// Reads a .glb; throws BundleError naming `entry` when the file is not
// glTF 2.0 binary, has no triangle mesh, or an accessor reaches outside
// its buffer or an index outside the vertices. The texture must be a PNG or
// JPEG image inside the file's own buffer (one given by URI is refused: no
// other file is ever read), within `budget`, decodable, and laid on through
// TEXCOORD_0, which the mesh must then have.
ModelMesh ReadGlbMesh(std::string_view bytes, const std::string& entry, TextureBudget& budget);

}  // namespace orvella
