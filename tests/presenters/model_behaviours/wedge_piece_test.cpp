/*
 * Checks the solid piece made from one triangle of a mesh: its three corners in front, the same
 * three moved 0.15 against their normals behind, and faces joining them. Texture coordinates are
 * repeated for the back, or left out when the source has none.
 */
#include "presenters/model_behaviours/wedge_piece.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvella {
namespace {

// Two triangles sharing an edge, each corner with its own normal and
// texture coordinate.
Mesh TwoTriangles() {
  Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  m.uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // Vertex 3 has a normal unlike the others, so a single shared direction would fail: it moves
  // from x = 1 to 0.85, while the other corners move to z = 0.15.
  m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {1, 0, 0}};
  m.triangles = {0, 1, 2, 3, 2, 1};
  return m;
}

TEST(WedgePiece, TheTriangleInItsIndexOrderInFrontAndPushedBackAlongEachCornersNormalBehind) {
  const Mesh piece = WedgePiece(TwoTriangles(), 1);
  const std::vector<Vec3> corners = {{1, 1, 0}, {0, 1, 0}, {1, 0, 0}};
  const std::vector<Vec3> behind = {{1 - 0.15f, 1, 0}, {0, 1, 0.15f}, {1, 0, 0.15f}};
  ASSERT_EQ(piece.vertices.size(), 6u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_TRUE(ApproxEqual(piece.vertices[k], corners[k])) << k << ": " << piece.vertices[k];
    EXPECT_TRUE(ApproxEqual(piece.vertices[k + 3], behind[k])) << k + 3 << ": " << piece.vertices[k + 3];
  }
  const std::vector<Vec2> uv = {{1, 1}, {0, 1}, {1, 0}, {1, 1}, {0, 1}, {1, 0}};
  ASSERT_EQ(piece.uv.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_TRUE(ApproxEqual(piece.uv[k], uv[k])) << k;
  // Vertices 0 to 2 are the front and 3 to 5 the back. Six triangles close the sides, then come
  // the front and the back, wound opposite ways so that each faces outwards.
  EXPECT_EQ(piece.triangles, (std::vector<std::uint32_t>{0, 2, 3, 2, 5, 3, 0, 3, 1, 1, 3, 4,
                                                          1, 4, 2, 2, 4, 5, 2, 0, 1, 5, 4, 3}));
  EXPECT_EQ(piece.normals.size(), 6u);
}

TEST(WedgePiece, ASourceWithoutTextureCoordinatesGivesAPieceWithout) {
  Mesh source = TwoTriangles();
  source.uv.clear();
  EXPECT_TRUE(WedgePiece(source, 0).uv.empty());
}

}  // namespace
}  // namespace orvella
