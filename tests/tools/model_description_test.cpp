/*
 * Checks how a JSON list of boxes becomes a triangle mesh, and with which words a faulty one is
 * refused. Tests without a real texture go through Described, whose folder does not exist. The
 * mesh is read as flat lists: each box adds six faces of four vertices and two triangles, so 24
 * vertices and 36 indexes. Small helpers work out centroids, normals and bounds from these, so the
 * checks are mostly about shape, but the roof and texture tests also rely on boxes and faces being
 * stored one after another.
 */
#include "tools/pack/model_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/temp_folder.h"
#include "platform/render/png_file.h"
#include "tests/tools/description_refusals.h"

namespace orvella {
namespace {

// The argument is the position of the triangle's first index in the index list, not the triangle's
// number, so it must be a multiple of 3: the second triangle is 3.
Vec3 Centroid(const ModelMesh& mesh, std::size_t triangle) {
  const Vec3 a = mesh.vertices[mesh.triangles[triangle]], b = mesh.vertices[mesh.triangles[triangle + 1]],
             c = mesh.vertices[mesh.triangles[triangle + 2]];
  return (a + b + c) * (1.0f / 3);
}

// The result is not of unit length: it is twice the triangle's area, and zero when corners
// coincide. Its direction follows the order of the corners, so swapping two of them flips it.
Vec3 FaceNormal(const ModelMesh& mesh, std::size_t triangle) {
  const Vec3 a = mesh.vertices[mesh.triangles[triangle]];
  return Cross(mesh.vertices[mesh.triangles[triangle + 1]] - a, mesh.vertices[mesh.triangles[triangle + 2]] - a);
}

// Every triangle of a convex box faces away from the box's centre, so the
// engine's normals and any back-face culling see its outside.
void ExpectFacingOut(const ModelMesh& mesh, Vec3 centre) {
  for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
    const Vec3 normal = FaceNormal(mesh, t);
    // A triangle without area has a zero normal, which would fail the strict comparison below
    // whichever way the face was meant to look.
    if (SquaredLength(normal) == 0) continue;  // a face narrowed to a ridge
    // For a unit box at the origin, an upper triangle has normal (0, 1, 0) and a centroid 0.5
    // above the centre, which gives 0.5. With its corners in the opposite order it would give
    // -0.5.
    EXPECT_GT(Dot(normal, Centroid(mesh, t) - centre), 0) << "triangle " << t / 3;
  }
}

// The limits start inside out so that the first vertex replaces both. A mesh without vertices
// keeps low above high.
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

// A description with no texture reads no file.
ModelMesh Described(std::string_view json) { return ModelFromDescription(json, "/nonexistent"); }

// The box reaches half its size either side of its centre: 1 ± 1, 2 ± 2 and 3 ± 3 give the corners
// (0, 0, 0) and (2, 4, 6). The colour has three numbers, so its alpha becomes 1.
TEST(ModelDescription, ABoxHasSixFacesOfItsOwnFacingOutwards) {
  const ModelMesh mesh = Described(R"({"colour": [0.2, 0.4, 0.6], "boxes": [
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
  const ModelMesh mesh = Described(R"({"colour": [1, 1, 1, 0.5], "boxes": [
      {"size": [1, 1, 1]},
      {"centre": [0, 1, 0], "size": [1, 1, 1], "top": [0, 0]}]})");
  EXPECT_EQ(mesh.triangles.size(), 72u);
  // The second box's vertices begin at 24. Its centre is at height 1 and its size is 1, so its
  // upper corners lie at 1.5 and its lower ones at 0.5; the limit of 1.4 picks out the upper four
  // of each side.
  for (std::size_t i = 24; i < mesh.vertices.size(); ++i) {
    if (mesh.vertices[i].y > 1.4f) {
      EXPECT_TRUE(ApproxEqual(mesh.vertices[i], {0, 1.5f, 0})) << "a roof narrowed to its tip";
    }
  }
  ModelMesh roof = mesh;
  // Facing outwards can only be tested against one convex box at a time. Dropping the first 36
  // indexes leaves the second box, and the vertices stay because indexes count from the start of
  // the whole list.
  roof.triangles.erase(roof.triangles.begin(), roof.triangles.begin() + 36);
  ExpectFacingOut(roof, {0, 1, 0});
  EXPECT_FLOAT_EQ(mesh.colour.a, 0.5f);
}

TEST(ModelDescription, UpAlongZTurnsTheHeightOntoZAndKeepsTheFacesOutwards) {
  // The height from 0 to 2 moves onto z, the depth of 0.4 becomes y from -0.2 to 0.2, and x is
  // unchanged. Merely swapping two axes would mirror the box and turn its faces inwards, which the
  // facing check would catch.
  const ModelMesh mesh = Described(R"({"up": "z", "boxes": [{"centre": [0, 1, 0], "size": [0.2, 2, 0.4]}]})");
  const Bounds bounds = BoundsOf(mesh);
  EXPECT_TRUE(ApproxEqual(bounds.low, {-0.1f, -0.2f, 0}));
  EXPECT_TRUE(ApproxEqual(bounds.high, {0.1f, 0.2f, 2}));
  ExpectFacingOut(mesh, {0, 0, 1});
  EXPECT_EQ(mesh.colour, Color{}) << "white without a colour";
}

// Every face shows the whole texture the right way up as seen from outside:
// upright on the sides, its top towards the back on the upper face and
// towards the front on the lower one.
TEST(ModelDescription, ATextureBesideTheDescriptionShowsWholeAndUprightOnEveryFace) {
  TempFolder folder;
  // Red on the left and blue on the right. PNG loses nothing, so the bytes can be compared exactly
  // after the file is read back.
  auto picture = std::make_shared<Picture>(Picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
  WritePng(*picture, folder.path() / "paper.png");
  const ModelMesh mesh = ModelFromDescription(R"({"texture": "paper.png", "boxes": [{"size": [1, 1, 1]}]})", folder.path());
  ASSERT_TRUE(mesh.texture);
  EXPECT_EQ(mesh.texture->rgba, picture->rgba);
  for (std::size_t face = 0; face < 6; ++face) {
    const Vec3 normal = FaceNormal(mesh, face * 6);
    // On a unit box only one part of the normal is far from zero, so 0.5 tells which axis it is.
    // The result is an exact unit vector, without rounding left over.
    const Vec3 out = std::abs(normal.x) > 0.5f ? Vec3{normal.x > 0 ? 1.0f : -1.0f, 0, 0}
                     : std::abs(normal.y) > 0.5f ? Vec3{0, normal.y > 0 ? 1.0f : -1.0f, 0}
                                                 : Vec3{0, 0, normal.z > 0 ? 1.0f : -1.0f};
    // The upper face gets (0, 0, 1) and the lower one (0, 0, -1), since the world's up lies along
    // their normals and gives no direction within the face.
    const Vec3 up = out.y == 0 ? Vec3::Up() : Vec3{0, 0, out.y};
    // For the side facing (0, 0, -1) this gives (1, 0, 0), so x grows to the right for someone
    // looking at it from outside.
    const Vec3 right = Cross(out, up);  // as a viewer outside the face sees it
    for (std::size_t corner = face * 4; corner < face * 4 + 4; ++corner) {
      const Vec3 p = mesh.vertices[corner];
      const Vec2 uv = mesh.uvs[corner];
      // Comparing two conditions checks both ways: upper corners must have 0 and lower corners
      // must not. Corners lie half a unit from the middle, so neither product is near zero.
      EXPECT_EQ(uv.y == 0, Dot(p, up) > 0) << "face " << face << ": the picture's top row along its upper edge";
      EXPECT_EQ(uv.x == 0, Dot(p, right) < 0) << "face " << face << ": its left column on the left";
    }
  }
}

TEST(ModelDescription, AFaultIsRefusedWithItsPlace) {
  // Boxes are counted from 1 in the messages. The path in the last one shows that a texture is
  // looked for in the description's own folder, while "../paper.png" is refused for its form.
  testing::ExpectEachRefused(Described, {
      {R"(not json)", "model: is not a JSON object"},
      {R"({"boxes": []})", "model: boxes is not a list with something in it"},
      {R"({"colour": [1, 0, 0], "boxes": [{"size": [1, 1, 1]}], "shine": 1})", "model: unknown key \"shine\""},
      {R"({"colour": [1, 2, 0], "boxes": [{"size": [1, 1, 1]}]})", "model: colour holds a value that is not a number from 0 to 1"},
      {R"({"colour": [1, 0], "boxes": [{"size": [1, 1, 1]}]})", "model: colour is not 3 or 4 numbers"},
      {R"({"up": "x", "boxes": [{"size": [1, 1, 1]}]})", "model: up is not \"y\" or \"z\""},
      {R"({"boxes": [{"size": [1, 1, 1]}, {"centre": [0, 0, 1]}]})", "box 2: size is not 3 numbers"},
      {R"({"boxes": [{"size": [1, 0, 1]}]})", "box 1: size is not above 0 in every direction"},
      {R"({"boxes": [{"size": [1, 1, 1], "top": [-1, 1]}]})", "box 1: top holds a value that is not a number from 0"},
      {R"({"texture": "../paper.png", "boxes": [{"size": [1, 1, 1]}]})", "model: texture is not the name of a .png file beside"},
      {R"({"texture": "", "boxes": [{"size": [1, 1, 1]}]})", "model: texture is not a text"},
      {R"({"texture": "paper.png", "boxes": [{"size": [1, 1, 1]}]})", "model: texture: not a picture file: /nonexistent/paper.png"},
  });
}

}  // namespace
}  // namespace orvella
