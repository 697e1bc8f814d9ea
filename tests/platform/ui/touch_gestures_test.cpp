// What the fingers did together since the last frame: the movement of their
// centre, their twist about it and how much they spread, from any number of
// fingers going down, moving and lifting between frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/touch_gestures.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

class Gestures : public ::testing::Test {
 protected:
  testing::TestHost host;
  TouchGestures& fingers = TouchGestures::Of(host.world());

  // Fingers 0, 1, ... down at these points.
  void Down(const std::vector<Vec2>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) fingers.Down(static_cast<int>(i), points[i]);
  }
  // Moves each finger i to f(point i) for the points it was put down at.
  template <class F>
  void MoveAll(const std::vector<Vec2>& points, F f) {
    for (std::size_t i = 0; i < points.size(); ++i) fingers.MoveTo(static_cast<int>(i), f(points[i]));
  }
  void ExpectStill() {
    EXPECT_EQ(fingers.screenDelta(), (Vec2{0, 0}));
    EXPECT_EQ(fingers.twistDegrees(), 0);
    EXPECT_EQ(fingers.pinchRatio(), 1);
  }
};

Vec2 Turned(Vec2 p, Vec2 about, float degrees) {
  const float a = degrees * kDeg2Rad;
  const Vec2 d = p - about;
  return about + Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

TEST_F(Gestures, FingersMovingTogetherGiveTheirMovementForOneFrameOnly) {
  const std::vector<Vec2> at{{400, 800}, {600, 800}};
  Down(at);
  host.Step();
  ExpectStill();  // coming down is no movement

  MoveAll(at, [](Vec2 p) { return p + Vec2{15, -5}; });
  MoveAll(at, [](Vec2 p) { return p + Vec2{30, -10}; });  // only where they end up counts
  EXPECT_EQ(fingers.screenDelta(), (Vec2{0, 0})) << "measured at the next frame, not as they move";
  host.Step();
  EXPECT_TRUE(ApproxEqual(fingers.screenDelta(), {30, -10}));
  EXPECT_NEAR(fingers.twistDegrees(), 0, 1e-4);
  EXPECT_NEAR(fingers.pinchRatio(), 1, 1e-6);

  host.Step();
  ExpectStill();
  EXPECT_EQ(fingers.fingerCount(), 2);
}

TEST_F(Gestures, SeveralFingersTurnSpreadAndMoveInOneFrame) {
  // Three fingers round a centre, turned 30 degrees counter-clockwise about
  // it, spread to twice the distance and carried 50 px to the right.
  const Vec2 centre{540, 960};
  const std::vector<Vec2> at{{640, 960}, {490, 1046.6f}, {490, 873.4f}};
  Down(at);
  host.Step();
  MoveAll(at, [&](Vec2 p) {
    const Vec2 turned = Turned(p, centre, 30);
    return centre + (turned - centre) * 2 + Vec2{50, 0};
  });
  host.Step();
  EXPECT_TRUE(ApproxEqual(fingers.screenDelta(), {50, 0}, 1e-2f)) << fingers.screenDelta();
  EXPECT_NEAR(fingers.twistDegrees(), 30, 1e-3);
  EXPECT_NEAR(fingers.pinchRatio(), 2, 1e-4);
}

TEST_F(Gestures, AClockwiseTwistIsNegativeAndPinchingInIsBelowOne) {
  const std::vector<Vec2> at{{400, 900}, {600, 900}};
  Down(at);
  host.Step();
  MoveAll(at, [](Vec2 p) { return Vec2{540, 900} + (Turned(p, {500, 900}, -45) - Vec2{500, 900}) * 0.5f; });
  host.Step();
  EXPECT_NEAR(fingers.twistDegrees(), -45, 1e-3);
  EXPECT_NEAR(fingers.pinchRatio(), 0.5, 1e-5);
  EXPECT_TRUE(ApproxEqual(fingers.screenDelta(), {40, 0}, 1e-3f));
}

TEST_F(Gestures, FingersComingAndGoingDoNotMakeTheOthersJump) {
  fingers.Down(0, {100, 100});
  host.Step();

  // A second finger far away: the centre of the fingers jumps, but nothing moved.
  fingers.Down(1, {900, 1700});
  host.Step();
  ExpectStill();

  // A finger that moves and lifts before the next frame still counts once.
  fingers.MoveTo(1, {920, 1700});
  fingers.MoveTo(0, {120, 100});
  fingers.Lift(1);
  EXPECT_EQ(fingers.fingerCount(), 1);
  host.Step();
  EXPECT_TRUE(ApproxEqual(fingers.screenDelta(), {20, 0}));

  // Lifting the other one is no movement either; then the screen is empty.
  fingers.Lift(0);
  host.Step();
  ExpectStill();
  EXPECT_EQ(fingers.fingerCount(), 0);
  fingers.MoveTo(0, {500, 500});  // a finger that is not down
  host.Step();
  ExpectStill();
}

TEST_F(Gestures, OneFingerOrFingersOnOnePointNeitherTwistNorPinch) {
  fingers.Down(0, {100, 100});
  host.Step();
  fingers.MoveTo(0, {300, 400});
  host.Step();
  EXPECT_TRUE(ApproxEqual(fingers.screenDelta(), {200, 300}));
  EXPECT_EQ(fingers.twistDegrees(), 0);
  EXPECT_EQ(fingers.pinchRatio(), 1);

  // Two fingers that close onto one point would scale by zero, and from
  // there every later pinch would be lost.
  fingers.Down(1, {500, 400});
  host.Step();
  fingers.MoveTo(0, {400, 400});
  fingers.MoveTo(1, {400, 400});
  host.Step();
  EXPECT_EQ(fingers.pinchRatio(), 1);
  EXPECT_EQ(fingers.twistDegrees(), 0);
  fingers.MoveTo(1, {500, 400});
  host.Step();
  EXPECT_EQ(fingers.pinchRatio(), 1);
}

TEST_F(Gestures, AFingerPutDownAgainAfterLiftingStartsAfresh) {
  fingers.Down(0, {100, 100});
  host.Step();
  fingers.Lift(0);
  fingers.Down(0, {700, 700});
  host.Step();
  ExpectStill();
  EXPECT_EQ(fingers.fingerCount(), 1);
}

TEST_F(Gestures, AStrokeIsMeasuredWholeInTheNextFrame) {
  struct Case {
    Vec2 movement;
    float twist;
    float pinch;
  };
  for (const Case& c : {Case{{120, -40}, 0, 1}, Case{{0, 0}, 75, 1}, Case{{0, 0}, -170, 1}, Case{{0, 0}, 0, 0.25f},
                        Case{{-30, 60}, 20, 3}}) {
    fingers.Stroke({540, 960}, c.movement, c.twist, c.pinch);
    host.Step();
    EXPECT_TRUE(ApproxEqual(fingers.screenDelta(), c.movement, 1e-2f)) << fingers.screenDelta();
    EXPECT_NEAR(fingers.twistDegrees(), c.twist, 1e-3);
    EXPECT_NEAR(fingers.pinchRatio(), c.pinch, 1e-5);
    EXPECT_EQ(fingers.fingerCount(), 0);
    host.Step();
    ExpectStill();
  }
}

}  // namespace
}  // namespace orvella
