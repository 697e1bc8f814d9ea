/*
 * Checks transforms linked into a tree: conversion between local and world values, reparenting,
 * detaching and motion. Local values combine with the parent chain, scale first, then rotation,
 * then position, to give world values, and setting a world value works back through the same
 * chain. The second argument of SetParent chooses whether world or local values survive the move.
 * Expected results are worked out by hand or recovered by a round trip.
 */
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvella {
namespace {

// A parent that is translated, turned and unevenly scaled, under a grandparent
// that is itself moved, turned and scaled, so every term of the chain counts.
class TransformChain : public ::testing::Test {
 protected:
  // Passing false keeps local values, so child stays with those it was created with and moves
  // along with the chain above it.
  TransformChain() {
    grandparent.SetLocalPosition({-3, 1, 2});
    grandparent.SetLocalRotation(Quat::FromEuler(0, 30, 0));
    grandparent.SetLocalScale({2, 2, 2});
    parent.SetParent(&grandparent, false);
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalRotation(Quat::FromEuler(20, 45, 10));
    parent.SetLocalScale({1, 3, 0.5f});
    child.SetParent(&parent, false);
  }

  // Declared from the top down: members are destroyed in reverse order, so child goes before
  // parent and parent before grandparent.
  Transform grandparent{nullptr};
  Transform parent{nullptr};
  Transform child{nullptr};
};

TEST(TransformWorld, HandWorkedParentChain) {
  Transform parent{nullptr};
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(Quat::FromAngleAxis(90, Vec3::Up()));
  parent.SetLocalScale({2, 3, 4});
  Transform child{nullptr};
  child.SetParent(&parent, false);
  // Scaling (1, 1, 1) gives (2, 3, 4), the quarter turn makes that (4, 3, -2), and the parent's
  // offset of 10 in x leads to (14, 3, -2).
  child.SetLocalPosition({1, 1, 1});
  child.SetLocalRotation(Quat::FromAngleAxis(90, Vec3::Right()));
  child.SetLocalScale({0.5f, 2, 1});

  // Scale (2, 3, 4) first, then the quarter turn about y sends +x to -z and +z to +x.
  EXPECT_TRUE(ApproxEqual(child.position(), Vec3{14, 3, -2})) << child.position();
  // The child's own pitch happens first, then the parent's yaw: forward goes down.
  EXPECT_TRUE(ApproxEqual(child.forward(), Vec3{0, -1, 0})) << child.forward();
  // The child's pitch turns about this very axis and leaves it alone, so the parent's yaw decides
  // where it points.
  EXPECT_TRUE(ApproxEqual(child.right(), Vec3{0, 0, -1})) << child.right();
  // World scale is the product axis by axis, (0.5 * 2, 2 * 3, 1 * 4), without regard to the
  // child's own turn.
  EXPECT_TRUE(ApproxEqual(child.worldScale(), Vec3{1, 6, 4})) << child.worldScale();
  EXPECT_TRUE(ApproxEqual(child.rotation(), parent.rotation() * child.localRotation()));
}

TEST_F(TransformChain, WorldValuesSetAreWorldValuesRead) {
  const Vec3 position{5, -7, 9};
  const Quat rotation = Quat::FromEuler(33, -120, 71);
  child.SetPosition(position);
  // Set after the position, so the first check below also shows that turning does not move the
  // child.
  child.SetRotation(rotation);
  EXPECT_TRUE(ApproxEqual(child.position(), position, 1e-3f)) << child.position();
  EXPECT_TRUE(ApproxEqual(child.rotation(), rotation)) << child.rotation();
  // The local values were recomputed, not the parents touched.
  EXPECT_TRUE(ApproxEqual(parent.LocalToWorldPoint(child.localPosition()), position, 1e-3f));
  EXPECT_TRUE(ApproxEqual(parent.localPosition(), Vec3{1, 2, 3}));

  child.SetEulerDegrees({10, 200, 300});
  // Different angle triples can describe one rotation, so the comparison is made on quaternions
  // and not on the angles read back.
  EXPECT_TRUE(ApproxEqual(Quat::FromEuler(child.eulerDegrees()), Quat::FromEuler(10, 200, 300)));
  child.SetLocalEulerDegrees({0, 90, 0});
  // A single yaw of 90 degrees reads back as it was set, so here the angles can be compared
  // directly.
  EXPECT_TRUE(ApproxEqual(child.localEulerDegrees(), Vec3{0, 90, 0}, 1e-3f)) << child.localEulerDegrees();
  EXPECT_TRUE(ApproxEqual(child.rotation(), parent.rotation() * Quat::FromEuler(0, 90, 0)));
}

TEST_F(TransformChain, PointsRoundTripThroughLocalSpace) {
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, -2, 3}, Vec3{-40, 12, 0.25f}}) {
    // With uneven scale the way back must undo position, then rotation, then scale; another order
    // would not return p.
    EXPECT_TRUE(ApproxEqual(parent.WorldToLocalPoint(parent.LocalToWorldPoint(p)), p, 1e-3f)) << p;
    EXPECT_TRUE(ApproxEqual(parent.LocalToWorldPoint(parent.WorldToLocalPoint(p)), p, 1e-3f)) << p;
  }
  EXPECT_TRUE(ApproxEqual(parent.LocalToWorldPoint(Vec3::Zero()), parent.position()));
  // Directions ignore position and scale.
  EXPECT_TRUE(ApproxEqual(parent.LocalToWorldDirection(Vec3::Forward()), parent.forward()));
  EXPECT_NEAR(Magnitude(parent.LocalToWorldDirection({0, 0, 2})), 2, 1e-4f);
  EXPECT_NEAR(Dot(parent.up(), parent.forward()), 0, 1e-5f);
  // The axes are left-handed, with x right, y up and z forward. Swapping the operands would give
  // left.
  EXPECT_TRUE(ApproxEqual(Cross(parent.up(), parent.forward()), parent.right()));
}

TEST_F(TransformChain, ReparentingKeepingWorldValues) {
  child.SetLocalPosition({4, -1, 2});
  child.SetLocalRotation(Quat::FromEuler(5, 60, -15));
  child.SetLocalScale({2, 1, 3});
  Transform other{nullptr};
  other.SetLocalPosition({0, 8, 0});
  other.SetLocalRotation(Quat::FromEuler(90, 0, 45));
  other.SetLocalScale({4, 4, 4});

  // To another parent, to no parent, and back under the chain.
  for (Transform* next : {&other, static_cast<Transform*>(nullptr), &grandparent}) {
    // Taken afresh before each move, so rounding from one move does not count against the next.
    const Vec3 position = child.position();
    const Quat rotation = child.rotation();
    const Vec3 scale = child.worldScale();
    // Without the flag, world values are kept and local ones recomputed. The world scale is (4, 6,
    // 3) throughout, so the local scale becomes (1, 1.5, 0.75) under other, (4, 6, 3) with no
    // parent and (2, 3, 1.5) under grandparent.
    child.SetParent(next);
    EXPECT_EQ(child.parent(), next);
    EXPECT_TRUE(ApproxEqual(child.position(), position, 1e-3f)) << child.position() << " vs " << position;
    EXPECT_TRUE(ApproxEqual(child.rotation(), rotation)) << child.rotation() << " vs " << rotation;
    EXPECT_TRUE(ApproxEqual(child.worldScale(), scale, 1e-3f)) << child.worldScale() << " vs " << scale;
  }
}

TEST_F(TransformChain, ReparentingKeepingLocalValues) {
  child.SetLocalPosition({4, -1, 2});
  child.SetLocalRotation(Quat::FromEuler(5, 60, -15));
  const Vec3 before = child.position();
  child.SetParent(&grandparent, false);
  // Compared exactly: the local position is carried over, not computed anew.
  EXPECT_EQ(child.localPosition(), (Vec3{4, -1, 2}));
  EXPECT_TRUE(ApproxEqual(child.localRotation(), Quat::FromEuler(5, 60, -15)));
  EXPECT_TRUE(ApproxEqual(child.position(), grandparent.LocalToWorldPoint({4, -1, 2})));
  // The same local values under another parent give another place in the world, so the child has
  // visibly moved.
  EXPECT_FALSE(ApproxEqual(child.position(), before, 1e-2f));
  child.SetParent(nullptr, false);
  // With no parent, local and world position are the same.
  EXPECT_EQ(child.position(), (Vec3{4, -1, 2}));
}

TEST(TransformHierarchy, ChildrenRootAndAncestry) {
  Transform a{nullptr};
  Transform b{nullptr};
  Transform c{nullptr};
  Transform d{nullptr};
  b.SetParent(&a);
  c.SetParent(&a);
  d.SetParent(&b);

  EXPECT_EQ(a.children(), (std::vector<Transform*>{&b, &c}));
  EXPECT_EQ(a.childrenCount(), 2);
  EXPECT_EQ(a.Child(1), &c);
  // An index past either end gives null, so callers have to check the result.
  EXPECT_EQ(a.Child(2), nullptr);
  EXPECT_EQ(a.Child(-1), nullptr);
  EXPECT_EQ(d.root(), &a);
  EXPECT_EQ(a.root(), &a);
  // A transform counts as below itself; a caller that means strict descent has to rule that case
  // out.
  EXPECT_TRUE(d.IsBelow(d));
  EXPECT_TRUE(d.IsBelow(a));
  EXPECT_FALSE(a.IsBelow(d));
  EXPECT_FALSE(d.IsBelow(c));

  // Moving d leaves b's list and joins c's at the end.
  d.SetParent(&c);
  EXPECT_EQ(b.childrenCount(), 0);
  EXPECT_EQ(c.children(), (std::vector<Transform*>{&d}));
  // Setting the same parent again keeps the order of the siblings.
  b.SetParent(&a);
  // Removing b and adding it again would have put it behind c.
  EXPECT_EQ(a.children(), (std::vector<Transform*>{&b, &c}));
}

TEST(TransformHierarchy, RefusesParentsThatWouldMakeALoop) {
  Transform a{nullptr};
  Transform b{nullptr};
  Transform c{nullptr};
  b.SetParent(&a);
  c.SetParent(&b);
  // c lies below a, so this link would close a ring, and a walk up the parents would find no root.
  // The request is ignored and a stays the root.
  a.SetParent(&c);
  // The shortest ring, a transform as its own parent, is refused too.
  a.SetParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(c.root(), &a);
  EXPECT_EQ(a.childrenCount(), 1);
}

TEST(TransformHierarchy, DestroyingDetaches) {
  Transform parent{nullptr};
  // Held by pointer so that it can be destroyed while its parent and its own child live on.
  auto child = std::make_unique<Transform>(nullptr);  // no owner needed
  child->SetParent(&parent);
  Transform grandchild{nullptr};
  grandchild.SetParent(child.get(), false);
  grandchild.SetLocalPosition({1, 2, 3});
  Transform sibling{nullptr};
  sibling.SetParent(&parent);

  // Both directions must be cleared: the parent's list and the grandchild's parent pointer would
  // otherwise keep a dead address.
  child.reset();
  EXPECT_EQ(parent.children(), (std::vector<Transform*>{&sibling}));
  EXPECT_EQ(grandchild.parent(), nullptr);
  EXPECT_EQ(grandchild.localPosition(), (Vec3{1, 2, 3}));
}

TEST(TransformMotion, RotateAboutOwnOrWorldAxes) {
  // Facing world right, so the own right axis is world -z.
  Transform t{nullptr};
  t.SetRotation(Quat::FromAngleAxis(90, Vec3::Up()));

  Transform own{nullptr};
  own.SetRotation(t.rotation());
  own.Rotate(Vec3::Right(), 90.0f);  // pitch about its own right: nose down
  EXPECT_TRUE(ApproxEqual(own.forward(), Vec3{0, -1, 0})) << own.forward();

  Transform world{nullptr};
  world.SetRotation(t.rotation());
  world.Rotate(Vec3::Right(), 90, false);  // about world x, which it faces along
  EXPECT_TRUE(ApproxEqual(world.forward(), Vec3::Right())) << world.forward();
  EXPECT_TRUE(ApproxEqual(world.up(), Vec3{0, 0, 1})) << world.up();

  Transform byEuler{nullptr};
  byEuler.SetRotation(t.rotation());
  // With no second argument the angles are taken about the own axes, so 90 about x has to match
  // the axis form above.
  byEuler.Rotate(Vec3{90, 0, 0});
  EXPECT_TRUE(ApproxEqual(byEuler.rotation(), own.rotation()));
  // The object faces down, along the yaw axis, so its forward stays put while the world yaw of -90
  // turns its up from +x to +z.
  byEuler.Rotate(Vec3{0, -90, 0}, false);
  EXPECT_TRUE(ApproxEqual(byEuler.forward(), Vec3{0, -1, 0})) << byEuler.forward();
  EXPECT_TRUE(ApproxEqual(byEuler.up(), Vec3::Forward())) << byEuler.up();
}

TEST(TransformMotion, RotateUnderATurnedParent) {
  Transform parent{nullptr};
  parent.SetRotation(Quat::FromAngleAxis(90, Vec3::Forward()));
  Transform child{nullptr};
  child.SetParent(&parent, false);
  // Own y is world -x here: a world yaw and an own yaw differ.
  child.Rotate(Vec3::Up(), 90.0f);
  // The own yaw swings forward to the child's own +x, which the parent's roll has turned to world
  // +y.
  EXPECT_TRUE(ApproxEqual(child.forward(), Vec3{0, 1, 0})) << child.forward();
  // Back to the parent's pose, so that both turns start from the same state.
  child.SetLocalRotation(Quat::Identity());
  // A world turn has to be carried over into the parent's rolled space before it is stored;
  // forward then ends at world +x.
  child.Rotate(Vec3::Up(), 90, false);
  EXPECT_TRUE(ApproxEqual(child.forward(), Vec3::Right())) << child.forward();
}

TEST(TransformMotion, TranslateAlongOwnOrWorldAxes) {
  Transform parent{nullptr};
  parent.SetLocalScale({5, 5, 5});
  Transform t{nullptr};
  t.SetParent(&parent, false);
  t.SetRotation(Quat::FromAngleAxis(90, Vec3::Up()));
  t.SetPosition({1, 0, 0});
  // One world unit is 0.2 of the parent's units here, so the stored local position changes by 0.2
  // for this step.
  t.Translate(Vec3::Forward());  // own forward is world right; scale does not stretch the step
  EXPECT_TRUE(ApproxEqual(t.position(), Vec3{2, 0, 0})) << t.position();
  t.Translate(Vec3::Forward(), false);
  EXPECT_TRUE(ApproxEqual(t.position(), Vec3{2, 0, 1})) << t.position();
}

TEST(TransformMotion, LookAtTurnsForwardToThePoint) {
  Transform parent{nullptr};
  parent.SetLocalRotation(Quat::FromEuler(0, 0, 40));
  Transform t{nullptr};
  t.SetParent(&parent, false);
  t.SetPosition({1, 0, 1});

  // The offset (3, 0, 3) normalises to (h, 0, h). The parent is rolled by 40 degrees, and up still
  // has to come out as world up.
  t.LookAt({4, 0, 4});
  const float h = 0.70710678f;
  EXPECT_TRUE(ApproxEqual(t.forward(), Vec3{h, 0, h})) << t.forward();
  EXPECT_TRUE(ApproxEqual(t.up(), Vec3::Up())) << t.up();

  t.LookAt({1, 10, 1});  // straight up: roll is open, forward is not
  EXPECT_TRUE(ApproxEqual(t.forward(), Vec3::Up())) << t.forward();

  const Quat before = t.rotation();
  // There is no direction towards the own position, so the rotation is kept and not computed from
  // a zero vector.
  t.LookAt(t.position());
  EXPECT_TRUE(ApproxEqual(t.rotation(), before));
}

}  // namespace
}  // namespace orvella
