/*
 * Checks how the plane finder turns the view's middle or a tap into a point on the simulated
 * floor. In automatic mode each frame looks under the middle of the view and brings the indicator
 * there; a tap is looked up in the next frame instead. The scene collects both kinds of hit, and
 * an interactive report without a floor is kept as an empty entry, so the tests can tell "found
 * nothing" from "not asked".
 */
#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "tests/platform/ar/ground_plane/ground_plane_scene.h"

namespace orvella {
namespace {

TEST(SimulatedFloor, ARayMeetsTheFloorOnlyGoingTowardsIt) {
  struct Case {
    const char* what;
    std::optional<float> floor;
    Vec3 origin, direction;
    std::optional<Vec3> hit;
  };
  // The direction need not have unit length. In the slanting case the floor at -1 is reached at -1
  // / -2 = 0.5 of (0, -2, 4), which is (0, -1, 2). A negative or infinite factor means no hit.
  const Case cases[] = {
      {"straight down", -1, {2, 0, 3}, {0, -1, 0}, Vec3{2, -1, 3}},
      {"slanting, a long direction", -1, {0, 0, 0}, {0, -2, 4}, Vec3{0, -1, 2}},
      {"from below, upwards", 1, {0, 0, 0}, {1, 1, 0}, Vec3{1, 1, 0}},
      {"away from it", -1, {0, 0, 0}, {0, 1, 1}, std::nullopt},
      {"parallel to it", -1, {0, 0, 0}, {1, 0, 1}, std::nullopt},
      {"no floor seen", std::nullopt, {0, 0, 0}, {0, -1, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SimulatedGroundPlane floor;
    floor.floorHeight = c.floor;
    const std::optional<Vec3> hit = floor.HitSurface(c.origin, c.direction);
    // Has to be an ASSERT: the comparison below reads both points after testing only one of them.
    ASSERT_EQ(hit.has_value(), c.hit.has_value()) << c.what;
    if (hit) {
      EXPECT_TRUE(ApproxEqual(*hit, *c.hit)) << c.what << ": " << *hit;
    }
  }
}

using AutomaticHits = GroundPlaneScene;

TEST_F(AutomaticHits, EachFrameFindTheFloorUnderTheMiddleAndBringTheIndicator) {
  LoadTracking();
  // The frame inside LoadTracking ran before the trackers were started and gave no hit, so three
  // more frames give exactly three.
  host.Step(3);
  ASSERT_EQ(automatic.size(), 3u);
  EXPECT_TRUE(ApproxEqual(automatic.back().position, kUnderMiddle)) << automatic.back().position;
  EXPECT_TRUE(ApproxEqual(indicator->transform().position(), kUnderMiddle));
}

// Each step takes away one condition and restores the one before, so every empty result has a
// single cause.
TEST_F(AutomaticHits, NeedTheTerrainTrackerAFloorAndAnEnabledFinder) {
  Load();
  host.Step(2);
  EXPECT_TRUE(automatic.empty()) << "no tracker running";
  StartTrackers();
  phone.floor.floorHeight.reset();
  host.Step();
  EXPECT_TRUE(automatic.empty()) << "no floor seen";
  phone.floor.floorHeight = kFloor;
  finder->SetEnabled(false);
  host.Step();
  EXPECT_TRUE(automatic.empty()) << "finder off";
  finder->SetEnabled(true);
  finder->hitTestMode = HitTestMode::Interactive;
  host.Step();
  EXPECT_TRUE(automatic.empty()) << "interactive mode";
  tracking->terrainTracker()->Stop();
  finder->hitTestMode = HitTestMode::Automatic;
  host.Step();
  EXPECT_TRUE(automatic.empty()) << "tracker stopped";
}

using Taps = GroundPlaneScene;

TEST_F(Taps, FindTheFloorUnderTheTappedPointInTheNextFrame) {
  LoadTracking();
  const Vec2 point{300, 500};
  Tap(point);
  EXPECT_TRUE(interactive.empty());
  host.Step();
  ASSERT_EQ(interactive.size(), 1u);
  ASSERT_TRUE(interactive[0]);
  EXPECT_NEAR(interactive[0]->position.y, kFloor, 1e-5f);
  EXPECT_TRUE(ApproxEqual(ScreenOf(interactive[0]->position), point, 0.05f)) << ScreenOf(interactive[0]->position);
  host.Step();
  EXPECT_EQ(interactive.size(), 1u) << "a tap counts in one frame";
}

TEST_F(Taps, AboveTheHorizonFindNothing) {
  LoadTracking();
  // Screen y grows upwards and the middle is at 960, so a level camera's ray through 1200 rises
  // and never meets the floor below. The tap is still reported, as an empty hit.
  camera->transform().SetLocalEulerDegrees({0, 0, 0});  // looking level: the upper half sees no floor
  Tap({540, 1200});
  host.Step();
  ASSERT_EQ(interactive.size(), 1u);
  EXPECT_FALSE(interactive[0]);
}

TEST_F(Taps, ReportedTogetherComeInFramesOfTheirOwn) {
  LoadTracking();
  Tap({100, 100});
  // The differing tap count shows which tap a frame carries: they are handed out one per frame in
  // the order they came.
  Tap({900, 300}, 2);
  host.Step();
  ASSERT_EQ(ScreenTaps::Of(host.world()).thisFrame()->count, 1);
  host.Step();
  EXPECT_EQ(ScreenTaps::Of(host.world()).thisFrame()->count, 2);
  ASSERT_EQ(interactive.size(), 2u);
  EXPECT_TRUE(ApproxEqual(ScreenOf(interactive[1]->position), {900, 300}, 0.05f));
}

TEST_F(Taps, DoNotReachTheFloorThroughAPageOverTheView) {
  LoadTracking();
  // With the UI camera's input off the tap gives no report at all, unlike a tap above the horizon.
  ui->SetInput(false);
  Tap({540, 700});
  host.Step();
  EXPECT_TRUE(interactive.empty());
}

TEST_F(AutomaticHits, TheIndicatorSwitchesOnlyWhenItsStateChanges) {
  Load();
  finder->SetIndicatorShown(true);
  finder->SetIndicatorShown(true);
  finder->SetIndicatorShown(false);
  EXPECT_EQ(Journal("render"), (std::vector<std::string>{"PlaneFinder/Indicator on", "PlaneFinder/Indicator off"}));
  EXPECT_FALSE(indicator->ComponentOf<Renderer>()->enabled());
}

}  // namespace
}  // namespace orvella
