#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/math.h"

namespace orvella {

// The first mesh of a glTF binary file: its first triangle primitive's
// vertices, texture coordinates (one per vertex, or none) and triangle
// indices, and the base colour of its material (white without one).
struct ModelMesh {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> triangles;  // three indices a triangle, each below vertices.size()
  Color colour;
};

// Reads a .glb; throws BundleError naming `entry` when the file is not
// glTF 2.0 binary, has no triangle mesh, or an accessor reaches outside
// its buffer or an index outside the vertices.
ModelMesh ReadGlbMesh(std::string_view bytes, const std::string& entry);

}  // namespace orvella
