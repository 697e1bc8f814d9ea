/*
 * Builds a closed mesh of six corners from one triangle, by copying its corners and setting the
 * copies back against their normals.
 */
#include "presenters/model_behaviours/wedge_piece.h"

namespace orvella {

namespace {

// Front, back and the three sides, each side as two triangles.
constexpr std::uint32_t kWedgeTriangles[] = {0, 2, 3, 2, 5, 3, 0, 3, 1, 1, 3, 4,
                                             1, 4, 2, 2, 4, 5, 2, 0, 1, 5, 4, 3};

}  // namespace

Mesh WedgePiece(const Mesh& source, std::size_t triangle) {
  Mesh piece;
  std::uint32_t corners[3];
  // Triangle 2, for example, reads indices 6, 7 and 8.
  for (std::size_t k = 0; k < 3; ++k) corners[k] = source.triangles[triangle * 3 + k];
  piece.vertices.resize(6);
  for (std::size_t k = 0; k < 3; ++k) {
    piece.vertices[k] = source.vertices[corners[k]];
    piece.vertices[k + 3] = source.vertices[corners[k]] - source.normals[corners[k]] * kWedgeDepth;
  }
  // Coordinates of any other count are left out, since a corner index could run past them.
  if (source.uv.size() == source.vertices.size()) {
    piece.uv.resize(6);
    for (std::size_t k = 0; k < 3; ++k) piece.uv[k] = piece.uv[k + 3] = source.uv[corners[k]];
  }
  piece.triangles.assign(std::begin(kWedgeTriangles), std::end(kWedgeTriangles));
  piece.RecalculateNormals();
  return piece;
}

}  // namespace orvella
