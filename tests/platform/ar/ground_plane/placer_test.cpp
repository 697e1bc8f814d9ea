/*
 * Checks how a placer attaches its object to an anchor, moves it under a dragging finger and
 * reports its pose. Setting an anchor makes the object its child at local zero at once, and
 * dragging, the shadow and the pose journal all depend on that. Indicators, shadow and journal are
 * brought up to date in a frame, so the tests step the host before looking at them.
 */
#include <gtest/gtest.h>

#include "tests/platform/ar/ground_plane/ground_plane_scene.h"

namespace orvella {
namespace {

using Placing = GroundPlaneScene;

TEST_F(Placing, StartsAtTheProductSizeAndAttachesToItsAnchor) {
  Load();
  host.Step();
  EXPECT_EQ(object->transform().localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_FALSE(placer->IsPlaced());

  // Starts away from the anchor, so that the zero local position below can only come from the
  // placing.
  object->transform().SetPosition({3, 0, 3});
  PlaceAt({540, 960});
  EXPECT_TRUE(placer->IsPlaced());
  EXPECT_EQ(object->transform().parent(), &stage->transform());
  EXPECT_EQ(object->transform().localPosition(), Vec3::Zero());

  stage->transform().SetPosition({1, kFloor, 4});
  EXPECT_TRUE(ApproxEqual(object->transform().position(), {1, kFloor, 4})) << "it goes with its anchor";

  // Detaching keeps the world pose: the local zero under the anchor becomes (1, -1.4, 4) without a
  // parent, and the object does not jump.
  placer->SetProductAnchor(nullptr);
  EXPECT_FALSE(placer->IsPlaced());
  EXPECT_EQ(object->transform().parent(), nullptr);
  EXPECT_TRUE(ApproxEqual(object->transform().position(), {1, kFloor, 4})) << "detached where it was";
}

TEST_F(Placing, AResetPutsItBackAtZeroAsTurnedAtItsStartAtTheProductSize) {
  Load();
  // This turn must be set before the first frame to count as the start rotation that Reset returns
  // to. The 45 degrees set after placing are the user's turn and are dropped.
  const Quat upright = Quat::FromAngleAxis(90, {-1, 0, 0});
  object->transform().SetLocalRotation(upright);
  host.Step();
  PlaceAt({540, 960});
  object->transform().SetLocalPosition({0.2f, 0, 0.1f});
  object->transform().SetLocalEulerDegrees({0, 45, 0});
  object->transform().SetLocalScale({2, 2, 2});
  placer->Reset();
  EXPECT_EQ(object->transform().localPosition(), Vec3::Zero());
  EXPECT_TRUE(ApproxEqual(object->transform().localRotation(), upright)) << "the user's turn goes, the owner's stays";
  EXPECT_EQ(object->transform().localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(Placing, ADragMovesThePlacedObjectOverTheFloorUnderTheFinger) {
  Load();
  host.Step();
  PlaceAt({540, 960});
  host.Step();
  PointerInput finger(host.world());
  ASSERT_TRUE(finger.Press(*object, ScreenOf(object->transform().position())));
  host.Step();
  EXPECT_TRUE(turnIndicator->activeInTree()) << "a finger resting on it";
  EXPECT_FALSE(moveIndicator->activeInTree());

  // The floor point is checked backwards: projected to the screen again, the object must lie
  // within 0.05 of the finger, at the floor's height. Once the finger moves, the indicator for
  // moving replaces the one for turning, and release hides both.
  finger.MoveTo({700, 800});
  host.Step();
  EXPECT_NEAR(object->transform().position().y, kFloor, 1e-5f);
  EXPECT_TRUE(ApproxEqual(ScreenOf(object->transform().position()), {700, 800}, 0.05f));
  EXPECT_TRUE(moveIndicator->activeInTree());
  EXPECT_FALSE(turnIndicator->activeInTree());
  EXPECT_TRUE(ApproxEqual(moveIndicator->transform().position(), object->transform().position()));

  finger.Release();
  host.Step();
  EXPECT_FALSE(moveIndicator->activeInTree());
  EXPECT_FALSE(turnIndicator->activeInTree());
}

TEST_F(Placing, AnObjectNotPlacedDoesNotMoveWithADrag) {
  Load();
  host.Step();
  // The object is put in view so that the press does land on it; what stops the drag is the
  // missing anchor alone.
  object->transform().SetPosition(kUnderMiddle);
  PointerInput finger(host.world());
  ASSERT_TRUE(finger.Press(*object, ScreenOf(kUnderMiddle)));
  finger.MoveTo({700, 800});
  host.Step();
  EXPECT_TRUE(ApproxEqual(object->transform().position(), kUnderMiddle));
  EXPECT_FALSE(moveIndicator->activeInTree());
  EXPECT_FALSE(turnIndicator->activeInTree());
}

TEST_F(Placing, ThePoseIsJournaledAtTheEndOfEachFrameThatChangedIt) {
  Load();
  host.Step();
  object->transform().SetPosition({0, kFloor, 2});
  host.Step();
  EXPECT_TRUE(Journal("place").empty()) << "not placed";

  stage->PlaceAt({0, kFloor, 2}, Quat::Identity());
  placer->SetProductAnchor(&stage->transform());
  // The second of the two frames changes nothing and must add no line. Further down, a new scale
  // and a turn fall into one frame and share one line, so four frames give two entries.
  host.Step(2);
  object->transform().SetLocalScale({0.75f, 0.75f, 0.75f});
  object->transform().Rotate(Vec3::Up(), 90, false);
  host.Step(2);
  EXPECT_EQ(Journal("place"), (std::vector<std::string>{"Stage/Model (0, -1.4, 2) (0, 0, 0) 0.5",
                                                         "Stage/Model (0, -1.4, 2) (0, 90, 0) 0.75"}));
}

TEST_F(Placing, TheShadowLiesUnderAPlacedObjectThatIsShown) {
  Load();
  host.Step();
  EXPECT_FALSE(shadow->enabled());
  PlaceAt({540, 960});
  host.Step();
  EXPECT_TRUE(shadow->enabled());
  EXPECT_TRUE(ApproxEqual(shadow->transform().position(), object->transform().position()));
  // The object is still placed here; hiding its renderer is enough to take the shadow away.
  shape->SetEnabled(false);
  host.Step();
  EXPECT_FALSE(shadow->enabled());
}

}  // namespace
}  // namespace orvella
