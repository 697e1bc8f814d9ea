#include "tools/pack/model_description.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/description_refusals.h"

namespace orvella {
namespace {

Vec3 Centroid(const ModelMesh& mesh, std::size_t triangle) {
  const Vec3 a = mesh.vertices[mesh.triangles[triangle]], b = mesh.vertices[mesh.triangles[triangle + 1]],
             c = mesh.vertices[mesh.triangles[triangle + 2]];
  return (a + b + c) * (1.0f / 3);
}

Vec3 FaceNormal(const ModelMesh& mesh, std::size_t triangle) {
  const Vec3 a = mesh.vertices[mesh.triangles[triangle]];
  return Cross(mesh.vertices[mesh.triangles[triangle + 1]] - a, mesh.vertices[mesh.triangles[triangle + 2]] - a);
}

// Every triangle of a convex box faces away from the box's centre, so the
// engine's normals and any back-face culling see its outside.
void ExpectFacingOut(const ModelMesh& mesh, Vec3 centre) {
  for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
    const Vec3 normal = FaceNormal(mesh, t);
    if (SquaredLength(normal) == 0) continue;  // a face narrowed to a ridge
    EXPECT_GT(Dot(normal, Centroid(mesh, t) - centre), 0) << "triangle " << t / 3;
  }
}

struct Bounds {
  Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
};

Bounds BoundsOf(const ModelMesh& mesh) {
  Bounds b;
  for (const Vec3& v : mesh.vertices) {
    b.low = {std::min(b.low.x, v.x), std::min(b.low.y, v.y), std::min(b.low.z, v.z)};
    b.high = {std::max(b.high.x, v.x), std::max(b.high.y, v.y), std::max(b.high.z, v.z)};
  }
  return b;
}

TEST(ModelDescription, ABoxHasSixFacesOfItsOwnFacingOutwards) {
  const ModelMesh mesh = ModelFromDescription(R"({"colour": [0.2, 0.4, 0.6], "boxes": [
      {"centre": [1, 2, 3], "size": [2, 4, 6]}]})");
  EXPECT_EQ(mesh.vertices.size(), 24u) << "four corners a face, so each face is shaded flat";
  EXPECT_EQ(mesh.uvs.size(), mesh.vertices.size());
  EXPECT_EQ(mesh.triangles.size(), 36u);
  const Bounds bounds = BoundsOf(mesh);
  EXPECT_TRUE(ApproxEqual(bounds.low, {0, 0, 0}));
  EXPECT_TRUE(ApproxEqual(bounds.high, {2, 4, 6}));
  ExpectFacingOut(mesh, {1, 2, 3});
  EXPECT_EQ(mesh.colour, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST(ModelDescription, ATopNarrowsTheUpperFaceAndBoxesAddUp) {
  const ModelMesh mesh = ModelFromDescription(R"({"colour": [1, 1, 1, 0.5], "boxes": [
      {"size": [1, 1, 1]},
      {"centre": [0, 1, 0], "size": [1, 1, 1], "top": [0, 0]}]})");
  EXPECT_EQ(mesh.triangles.size(), 72u);
  for (std::size_t i = 24; i < mesh.vertices.size(); ++i) {
    if (mesh.vertices[i].y > 1.4f) {
      EXPECT_TRUE(ApproxEqual(mesh.vertices[i], {0, 1.5f, 0})) << "a roof narrowed to its tip";
    }
  }
  ModelMesh roof = mesh;
  roof.triangles.erase(roof.triangles.begin(), roof.triangles.begin() + 36);
  ExpectFacingOut(roof, {0, 1, 0});
  EXPECT_FLOAT_EQ(mesh.colour.a, 0.5f);
}

TEST(ModelDescription, UpAlongZTurnsTheHeightOntoZAndKeepsTheFacesOutwards) {
  const ModelMesh mesh = ModelFromDescription(R"({"up": "z", "boxes": [{"centre": [0, 1, 0], "size": [0.2, 2, 0.4]}]})");
  const Bounds bounds = BoundsOf(mesh);
  EXPECT_TRUE(ApproxEqual(bounds.low, {-0.1f, -0.2f, 0}));
  EXPECT_TRUE(ApproxEqual(bounds.high, {0.1f, 0.2f, 2}));
  ExpectFacingOut(mesh, {0, 0, 1});
  EXPECT_EQ(mesh.colour, Color{}) << "white without a colour";
}

TEST(ModelDescription, AFaultIsRefusedWithItsPlace) {
  testing::ExpectEachRefused(ModelFromDescription, {
      {R"(not json)", "model: is not a JSON object"},
      {R"({"boxes": []})", "model: boxes is not a list with something in it"},
      {R"({"colour": [1, 0, 0], "boxes": [{"size": [1, 1, 1]}], "shine": 1})", "model: unknown key \"shine\""},
      {R"({"colour": [1, 2, 0], "boxes": [{"size": [1, 1, 1]}]})", "model: colour holds a value that is not a number from 0 to 1"},
      {R"({"colour": [1, 0], "boxes": [{"size": [1, 1, 1]}]})", "model: colour is not 3 or 4 numbers"},
      {R"({"up": "x", "boxes": [{"size": [1, 1, 1]}]})", "model: up is not \"y\" or \"z\""},
      {R"({"boxes": [{"size": [1, 1, 1]}, {"centre": [0, 0, 1]}]})", "box 2: size is not 3 numbers"},
      {R"({"boxes": [{"size": [1, 0, 1]}]})", "box 1: size is not above 0 in every direction"},
      {R"({"boxes": [{"size": [1, 1, 1], "top": [-1, 1]}]})", "box 1: top holds a value that is not a number from 0"},
  });
}

}  // namespace
}  // namespace orvella
