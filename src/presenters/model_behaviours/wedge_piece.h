#pragma once
#include <cstddef>

#include "platform/engine/mesh.h"

namespace orvella {

// How far a wedge's back face sits behind the triangle, along each corner's
// normal.
inline constexpr float kWedgeDepth = 0.15f;

// The solid piece that one triangle of `source` breaks into: the triangle's
// corners (0, 1, 2, in its index order) and the same corners pushed back
// along their normals (3, 4, 5), closed by eight triangles. Vertex k and
// k + 3 take corner k's texture coordinate when the source has one per
// vertex. `source` needs a normal per vertex and `triangle` must be one of
// its triangles. Normals are recomputed for the piece.
Mesh WedgePiece(const Mesh& source, std::size_t triangle);

}  // namespace orvella
