#include "platform/engine/mesh.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(MeshNormals, AClockwiseTriangleFacesTheViewer) {
  // Seen from -z (looking along +z): origin, up, right runs clockwise.
  Mesh mesh{.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, .triangles = {0, 1, 2}};
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.normals.size(), 3u);
  for (const Vec3& n : mesh.normals) EXPECT_TRUE(ApproxEqual(n, {0, 0, -1}));
}

TEST(MeshNormals, ASharedVertexLeansTowardsTheLargerFace) {
  // Vertex 0 is shared by a small face looking -z and a big one looking +y.
  Mesh mesh{.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 3}, {3, 0, 0}},
            .triangles = {0, 1, 2, 0, 3, 4}};
  mesh.RecalculateNormals();
  EXPECT_TRUE(ApproxEqual(mesh.normals[0], Normalized(Vec3{0, 9, -1})));
  EXPECT_TRUE(ApproxEqual(mesh.normals[3], Vec3::Up()));
}

TEST(MeshNormals, UnusedDegenerateAndBrokenTrianglesLeaveZero) {
  Mesh mesh{.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}},
            .triangles = {0, 1, 2, 0, 1, 9, 0, 1}};  // collinear, out of range, partial
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.normals.size(), 4u);
  for (const Vec3& n : mesh.normals) EXPECT_EQ(n, Vec3::Zero());
  EXPECT_EQ(mesh.TriangleCount(), 2u);
}

}  // namespace
}  // namespace orvella
