// The placement object on the floor: following the surface indicator, a
// tap placing it, a double tap moving its anchor, taps that place nothing,
// the indicator under a finger, and the resets and trackers around them.
#include <gtest/gtest.h>

#include "platform/ui/pointer_input.h"
#include "platform/ui/touch_gestures.h"
#include "tests/placement/placement_scene.h"

namespace orvella {
namespace {

// Where the camera's middle ray meets the floor.
constexpr Vec3 kUnderMiddle{0, -1.4f, 2.4248711f};

class PlacementHits : public PlacementScene {
 protected:
  // No model is chosen here, so a test can look at the scene before there is anything to place.
  void SetUp() override {
    ServeSettings();
    ServeModel("chair");
    Start();
  }
  // The extra frame lets the automatic hit test run with the new model, so that the object is on
  // the indicator when a test goes on.
  void ChooseAndFollow() {
    Choose("chair");
    host().Step();
  }
  bool IndicatorShown() { return manager->m_PlaneFinder->planeIndicator->ComponentOf<Renderer>()->enabled(); }
  Anchor& PlacementAnchor() { return *manager->m_PlacementAnchor; }
};

TEST_F(PlacementHits, TheTrackersStartWithTheEngine) {
  EXPECT_EQ(Journal("ar"), (std::vector<std::string>{"positional tracker start", "terrain tracker start"}));
  EXPECT_TRUE(Logged("positional tracker active: true, terrain tracker active: false"));
}

TEST_F(PlacementHits, BeforeAModelIsReadyNothingFollowsTheFloor) {
  // The count must still be -1 after three frames, not just at the start, to show that no frame
  // took up a hit while there was no model.
  host().Step(3);
  EXPECT_EQ(manager->AutomaticHitTestFrameCount, -1);
  EXPECT_FALSE(IndicatorShown());
  Tap({540, 960});
  EXPECT_FALSE(CubeShown());
}

TEST_F(PlacementHits, TheChosenModelFollowsTheIndicatorUntilATapPlacesIt) {
  ChooseAndFollow();
  EXPECT_TRUE(shared().GroundPlaneHitReceived);
  EXPECT_TRUE(IndicatorShown());
  // Seen from the origin the expected point lies 30 degrees below the horizontal: with the floor
  // at -1.4, the distance ahead is 1.4 / tan 30 = 2.4248711.
  EXPECT_TRUE(ApproxEqual(Cube().transform().position(), kUnderMiddle));
  EXPECT_FALSE(manager->placer->IsPlaced());
  EXPECT_FALSE(CubeShown()) << "shown once placed";

  const Vec2 point{400, 700};
  Tap(point);
  ASSERT_TRUE(manager->placer->IsPlaced());
  // Two checks fix the spot. Every point on the ray through the tap projects back to (400, 700),
  // so the projection alone would accept a point above the floor; the height picks the one on it.
  const Vec3 spot = PlacementAnchor().transform().position();
  EXPECT_NEAR(spot.y, kFloor, 1e-5f);
  EXPECT_TRUE(ApproxEqual(ScreenOf(spot), point, 0.05f)) << "the floor under the tap";
  // Once placed, the object hangs under the anchor with no offset, which is why moving the anchor
  // later moves the object too.
  EXPECT_EQ(Cube().transform().parent(), &PlacementAnchor().transform());
  EXPECT_EQ(Cube().transform().localPosition(), Vec3::Zero());
  EXPECT_TRUE(CubeShown());
  EXPECT_TRUE(manager->touchHandler->enableRotation);
  // Another frame runs with the indicator free to move; an object still following would be back
  // under the middle of the screen.
  host().Step();
  EXPECT_TRUE(ApproxEqual(Cube().transform().position(), spot)) << "no longer following";
  ASSERT_FALSE(Journal("place").empty());
  // Searching backwards from position 0 can only match at the very start, so this tests a prefix.
  EXPECT_EQ(Journal("place").front().rfind("PlacementAnchor/PlacementCube (", 0), 0u) << Journal("place").front();
  // The 270 is the model's upright turn: 90 degrees about minus x equals -90 about x, written as
  // 360 - 90. The 0.975 is the chair's computed scale.
  EXPECT_NE(Journal("place").front().find(") (270, 0, 0) 0.975"), std::string::npos) << Journal("place").front();
}

TEST_F(PlacementHits, OnAPlacedObjectOnlyADoubleTapMovesTheAnchor) {
  ChooseAndFollow();
  Tap({400, 700});
  const Vec3 first = PlacementAnchor().transform().position();
  // Both taps go to the same point, so the tap count is the only difference between leaving the
  // anchor and moving it.
  Tap({700, 800});
  EXPECT_TRUE(ApproxEqual(PlacementAnchor().transform().position(), first)) << "a single tap";
  Tap({700, 800}, 2);
  EXPECT_TRUE(ApproxEqual(ScreenOf(PlacementAnchor().transform().position()), {700, 800}, 0.05f));
  EXPECT_TRUE(ApproxEqual(Cube().transform().position(), PlacementAnchor().transform().position()));
}

TEST_F(PlacementHits, ATapWhileAnOnScreenButtonIsPressedPlacesNothing) {
  ChooseAndFollow();
  // The finger stays on the button until Release. The same tap is repeated afterwards to show that
  // the held button, and not the point, was what stopped it.
  PointerInput finger(world());
  ASSERT_TRUE(finger.Press(*menuButton));
  Tap({400, 700});
  EXPECT_FALSE(manager->placer->IsPlaced());
  finger.Release();
  Tap({400, 700});
  EXPECT_TRUE(manager->placer->IsPlaced());
}

TEST_F(PlacementHits, ATapWhereNoSurfaceLiesIsAnInvalidResult) {
  ChooseAndFollow();
  // The surface is taken away after the object has begun to follow, so a placer exists and the tap
  // fails for want of a floor alone.
  phone.floor.floorHeight.reset();
  Tap({400, 700});
  EXPECT_TRUE(Logged("Invalid hit test result!"));
  EXPECT_FALSE(manager->placer->IsPlaced());
  EXPECT_FALSE(PlacementAnchor().configured());
}

TEST_F(PlacementHits, AFingerOnTheScreenHidesTheIndicator) {
  ChooseAndFollow();
  ASSERT_TRUE(IndicatorShown());
  // The finger stays down until it is lifted, so the hidden indicator belongs to a touch still in
  // progress.
  TouchGestures::Of(world()).Down(0, {100, 100});
  host().Step();
  EXPECT_FALSE(IndicatorShown());
  TouchGestures::Of(world()).Lift(0);
  host().Step(2);
  EXPECT_TRUE(IndicatorShown());
  // With no finger down any more, the missing floor is a separate reason for hiding the indicator.
  phone.floor.floorHeight.reset();
  host().Step();
  EXPECT_FALSE(IndicatorShown()) << "no surface this frame";
}

TEST_F(PlacementHits, PausingTheAppResetsThePlacementAndTheModelCanBePlacedAgainUpright) {
  ChooseAndFollow();
  // Kept before the stroke below, as the rotation that both the reset and the second placement
  // must give back.
  const Quat upright = Cube().transform().localRotation();
  Tap({400, 700});
  // Rotation is enabled once the object is placed, so this stroke turns it; without a turn to
  // undo, the later comparison would prove nothing.
  TouchGestures::Of(world()).Stroke({540, 400}, {0, 0}, 30, 1);
  host().Step();
  // No frame runs before the checks, so the whole reset must happen within the pause call.
  world().SetPaused(true);
  EXPECT_FALSE(manager->placer->IsPlaced());
  EXPECT_EQ(Cube().transform().parent(), nullptr);
  EXPECT_FALSE(CubeShown());
  EXPECT_FALSE(PlacementAnchor().configured());
  EXPECT_FALSE(shared().anchorExists);
  EXPECT_FALSE(manager->touchHandler->enableRotation);
  EXPECT_TRUE(ApproxEqual(Cube().transform().localRotation(), upright)) << "the finger's turn goes, the model stays upright";

  world().SetPaused(false);
  host().Step();
  EXPECT_TRUE(IndicatorShown());
  EXPECT_TRUE(ApproxEqual(Cube().transform().position(), kUnderMiddle)) << "following the indicator again";
  Tap({400, 700});
  EXPECT_TRUE(manager->placer->IsPlaced());
  EXPECT_TRUE(PlacementAnchor().configured());
  EXPECT_TRUE(CubeShown());
  EXPECT_TRUE(ApproxEqual(Cube().transform().localRotation(), upright));
}

TEST_F(PlacementHits, ThePlacementModeTurnsTheFinderOnAndRotationWithAnActiveObject) {
  ChooseAndFollow();
  // The finder starts off, so that finding it on after placement mode is entered shows the mode's
  // own effect.
  manager->m_PlaneFinder->SetEnabled(false);
  manager->SetPlacementMode(false);
  EXPECT_FALSE(manager->m_PlaneFinder->enabled());
  manager->SetPlacementMode(true);
  EXPECT_TRUE(manager->m_PlaneFinder->enabled());
  EXPECT_TRUE(manager->touchHandler->enableRotation);
  EXPECT_EQ(manager->placementUI->title->text(), "Place the model");
  // Entering the mode again with the object inactive must take back the rotation granted just
  // above, not merely leave it alone.
  Cube().SetActiveFlag(false);
  manager->SetPlacementMode(true);
  EXPECT_FALSE(manager->touchHandler->enableRotation);
}

TEST_F(PlacementHits, ResettingTheTrackersRestartsTheTerrainAroundAPositionalReset) {
  const std::size_t mark = Mark("ar");
  manager->ResetTrackers();
  // The order matters: the terrain tracker is stopped before the positional reset and started only
  // after it.
  EXPECT_EQ(Since("ar", mark), (std::vector<std::string>{"terrain tracker stop", "positional tracker reset",
                                                         "terrain tracker start"}));
}

// The parameter says which tracker the phone lacks: true for the positional one, false for the
// terrain one. It is taken away before Start, because the trackers start with the engine.
class UnsupportedPhones : public PlacementScene, public ::testing::WithParamInterface<bool> {};

TEST_P(UnsupportedPhones, AMissingTrackerIsToldAndStartsNothing) {
  const bool positionalMissing = GetParam();
  (positionalMissing ? phone.floor.positionalTracker : phone.floor.terrainTracker) = false;
  ServeSettings();
  Start();
  EXPECT_TRUE(Logged(positionalMissing ? "The positional device tracker is missing" : "The terrain tracker is missing"));
  ASSERT_FALSE(Journal("message").empty());
  EXPECT_EQ(Journal("message").back().rfind("Unsupported Device / ", 0), 0u) << Journal("message").back();
  // The journal stays wholly empty: the tracker that the phone does have is not started either.
  EXPECT_TRUE(Journal("ar").empty());
}

INSTANTIATE_TEST_SUITE_P(PositionalOrTerrain, UnsupportedPhones, ::testing::Bool());

}  // namespace
}  // namespace orvella
