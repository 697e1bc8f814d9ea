/*
 * Rebuilds vertex normals by summing the face cross products around each vertex, then normalising.
 */
#include "platform/engine/mesh.h"

namespace orvella {

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vec3::Zero());
  // Adding to t, not subtracting from the unsigned size, keeps an empty list from wrapping round.
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Unnormalised, so larger faces weigh more.
    const Vec3 face = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vec3& n : normals) n = Normalized(n);
}

}  // namespace orvella
