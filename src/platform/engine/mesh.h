#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace orvella {

// Triangle geometry a renderer draws: three indices a triangle into
// `vertices`, and per vertex a texture coordinate (or none) and a normal.
// Front faces wind clockwise as seen from the side they face.
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> triangles;
  std::vector<Vec3> normals;  // empty until RecalculateNormals

  std::size_t TriangleCount() const { return triangles.size() / 3; }
  // Each vertex's normal from the faces that use it, weighted by their area;
  // a vertex in no (non-degenerate) triangle gets zero. Indices outside
  // `vertices` and a trailing partial triangle are skipped.
  void RecalculateNormals();
};

}  // namespace orvella
