/*
 * Breaks crates into wedge pieces and checks the pieces' shape, their fade and the moment the
 * crate disappears. A press or a call to Explode() starts the break, and the frames that follow
 * run down the time until the fade and the removal. The piece list, the destroyed flag and that
 * time are shared through the world's class state, so crates in one world affect each other: the
 * first explosion is the one that counts, and the countdown speeds up with the number of crates.
 * Each test's own host gives it a new run.
 */
#include "presenters/model_behaviours/destructible_objects.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/collider.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_camera.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

constexpr Color kClay{0.8f, 0.4f, 0.2f, 1};

// A unit cube of 8 shared corners and 12 triangles.
std::shared_ptr<Mesh> Cube() {
  auto m = std::make_shared<Mesh>();
  // With x outermost and z innermost, a corner's index is 4x + 2y + z, so (1, 0, 1) is vertex 5.
  // The triangle list below relies on this order.
  for (float x : {0.f, 1.f})
    for (float y : {0.f, 1.f})
      for (float z : {0.f, 1.f}) {
        m->vertices.push_back({x, y, z});
        m->uv.push_back({x, y});
      }
  // Two triangles for each of the six faces; the first pair, 0 1 3 and 0 3 2, covers the side
  // where x is 0. The tests count on the total of 12.
  m->triangles = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                  2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  m->RecalculateNormals();
  return m;
}

// Breakable crates: each object carries the component, its collider, and
// its mesh on a child, scaled.
class Crates : public ::testing::Test {
 protected:
  testing::TestHost host;
  // Declared after host because it is built from host.world(), and members are initialised in
  // declaration order.
  PointerInput pointer{host.world()};
  Scene* scene = nullptr;

  Crates() {
    host.LoadScene([&](Scene& s) {
      scene = &s;
      s.CreateObject("UICamera").Add<UiCamera>();
    });
  }

  DestructibleObjects& AddCrate(const std::string& name) {
    SceneObject& crate = scene->CreateObject(name);
    crate.transform().SetLocalScale({2, 2, 2});
    crate.Add<Collider>();
    SceneObject& body = scene->CreateObject("Body", &crate);
    auto& renderer = body.Add<Renderer>();
    // Each crate gets a mesh of its own. An explosion empties the source mesh in place, so a
    // shared one would leave the other crates without triangles as well.
    renderer.mesh = Cube();
    renderer.material.color = kClay;
    return crate.Add<DestructibleObjects>();
  }

  DestructibleObjects::Shared& shared() { return host.world().ClassState<DestructibleObjects::Shared>(); }
  Renderer& RendererOf(const SceneObject& o) { return *o.ComponentOf<Renderer>(); }
  // Needs at least one piece in the list, so it can be read after an explosion and before the
  // crate goes.
  float AlphaOfPieces() { return RendererOf(*shared().pieces.front()).material.color.a; }
};

TEST_F(Crates, ATouchBreaksTheMeshIntoOneWedgePerTriangleUnderTheMeshesObject) {
  DestructibleObjects& crate = AddCrate("Crate");
  SceneObject& body = *crate.sceneObject().FindChild("Body");
  // The pointer lets the test see the mesh being emptied, while the copy below keeps the corners
  // for comparison with the pieces.
  const std::shared_ptr<Mesh> source = RendererOf(body).mesh;
  const Mesh whole = *source;
  host.Step();
  ASSERT_TRUE(pointer.Press(crate.sceneObject()));

  const auto& pieces = crate.GetPieces();
  ASSERT_EQ(pieces.size(), 12u);
  for (std::size_t t = 0; t < pieces.size(); ++t) {
    SCOPED_TRACE(t);
    const SceneObject& piece = *pieces[t];
    EXPECT_EQ(piece.parent(), &body);
    EXPECT_TRUE(ApproxEqual(piece.transform().localPosition(), Vec3::Zero()));
    EXPECT_TRUE(ApproxEqual(piece.transform().localRotation(), Quat::Identity()));
    // The scale of 2 is set on the crate, not on the mesh's object, so a piece shows it only by
    // inheriting it through its parent.
    EXPECT_TRUE(ApproxEqual(piece.transform().worldScale(), Vec3{2, 2, 2}));
    const Renderer& drawn = *piece.ComponentOf<Renderer>();
    EXPECT_EQ(drawn.material.color, kClay);
    ASSERT_EQ(drawn.mesh->vertices.size(), 6u);
    // Piece t begins with the first corner of triangle t. For t = 2 that is entry 6 of the index
    // list, which is vertex 4, at (1, 0, 0).
    EXPECT_TRUE(ApproxEqual(drawn.mesh->vertices[0], whole.vertices[whole.triangles[t * 3]]));
    // 24 indices make 8 triangles: the front, the back and two for each of the three sides.
    EXPECT_EQ(drawn.mesh->triangles.size(), 24u);
    EXPECT_EQ(piece.ComponentOf<Collider>()->mesh, drawn.mesh);
  }
  EXPECT_TRUE(source->vertices.empty());
  EXPECT_TRUE(source->triangles.empty());
  EXPECT_TRUE(source->uv.empty());
  EXPECT_TRUE(source->normals.empty());
  EXPECT_TRUE(ApproxEqual(crate.transform().localScale(), Vec3{2, 2, 2}));
  host.Step();
  EXPECT_EQ(crate.sceneObject().ComponentOf<Collider>(), nullptr);
}

TEST_F(Crates, PiecesStayOpaqueForTenSecondsFadeOverHalfASecondAndTheObjectGoes) {
  DestructibleObjects& crate = AddCrate("Crate");
  host.Step();
  const double explodedAt = host.world().time().time;
  crate.Explode();

  const double fadeStarts = host.TimeWhen([&] { return AlphaOfPieces() < 1; }, 11) - explodedAt;
  EXPECT_NEAR(fadeStarts, 10, host.frameSeconds());
  host.Advance(0.25 - host.frameSeconds() / 2);
  const double elapsed = host.world().time().time - explodedAt;
  // The fade runs from 10 to 10.5 seconds, so alpha is the time left over 0.5; at 10.25 seconds it
  // is 0.5. The elapsed time is read from the clock because Advance() moves in whole frames.
  EXPECT_NEAR(AlphaOfPieces(), (10.5 - elapsed) / 0.5, 1e-3);
  const double gone = host.TimeWhen([&] { return scene->Find("Crate") == nullptr; }, 1) - explodedAt;
  EXPECT_NEAR(gone, 10.5, host.frameSeconds());
  EXPECT_TRUE(shared().pieces.empty());
}

TEST_F(Crates, OnlyTheFirstExplosionOfARunHappensAndEveryCrateCountsDownItsTime) {
  DestructibleObjects& first = AddCrate("First");
  DestructibleObjects& second = AddCrate("Second");
  host.Step();
  first.Explode();
  // A copy, so that a list replaced or extended by the second Explode() would show up as a
  // difference.
  const auto pieces = first.GetPieces();
  first.Explode();
  second.Explode();
  EXPECT_EQ(first.GetPieces(), pieces);
  EXPECT_EQ(RendererOf(*second.sceneObject().FindChild("Body")).mesh->TriangleCount(), 12u);

  // The shared time runs down once for each crate in a frame.
  const double gone = host.TimeWhen([&] { return scene->Find("Second") == nullptr; }, 11);
  EXPECT_EQ(scene->Find("First"), nullptr);
  // Two crates each take the frame time off the shared 10.5 seconds, which halves it to 5.25. The
  // value is world time and the explosion came one frame in, which the tolerance of two frames
  // takes in.
  EXPECT_NEAR(gone, 10.5 / 2, 2 * host.frameSeconds());
}

TEST_F(Crates, ACrateWithoutAMeshDoesNotUseUpTheRunsExplosion) {
  SceneObject& empty = scene->CreateObject("Empty");
  auto& nothing = empty.Add<DestructibleObjects>();
  DestructibleObjects& crate = AddCrate("Crate");
  host.Step();
  // With no mesh to break, the call must leave the destroyed flag down, or the real crate after it
  // would stay whole.
  nothing.Explode();
  EXPECT_FALSE(shared().destroyed);
  crate.Explode();
  EXPECT_EQ(crate.GetPieces().size(), 12u);
}

}  // namespace
}  // namespace orvella
