/*
 * Pins down the conventions of the math library: clamping, angle wrapping, left-handed axes, the
 * order in which turns combine, and the results for zero-length or otherwise degenerate input.
 * Most tests run a table of hand-worked cases through one loop and print the case that fails.
 * Rotations are mostly compared by ApproxEqual, which accepts a quaternion and its negation as
 * equal, or by the vectors they turn. Exact == is kept for values that must come out without
 * rounding.
 */
#include "platform/engine/math.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace orvella {
namespace {

TEST(ScalarMath, ClampLerpAndFriends) {
  struct Case {
    const char* what;
    float got;
    float want;
  };
  // LerpFraction on a reversed range divides two negatives: (12 - 20) / (10 - 20) = 0.8. Wrap must
  // stay below its length: -1e-9 + 360 rounds to 360 in a float, so that case has to give 0
  // instead. AngleDifference takes the short way, 725 - 720 = 5, and its range leaves out -180 but
  // includes 180, so a half turn is +180 from either side.
  const std::vector<Case> cases = {
      {"Clamp below", Clamp(-1, 0, 2), 0},
      {"Clamp inside", Clamp(1.5f, 0, 2), 1.5f},
      {"Clamp above", Clamp(3, 0, 2), 2},
      {"Clamp01 above", Clamp01(1.2f), 1},
      {"Clamp01 below", Clamp01(-0.2f), 0},
      {"Lerp inside", Lerp(10, 20, 0.25f), 12.5f},
      {"Lerp past end is clamped", Lerp(10, 20, 1.5f), 20},
      {"Lerp before start is clamped", Lerp(10, 20, -1), 10},
      {"LerpUnbounded past end", LerpUnbounded(10, 20, 1.5f), 25},
      {"LerpUnbounded before start", LerpUnbounded(10, 20, -1), 0},
      {"LerpFraction inside", LerpFraction(10, 20, 15), 0.5f},
      {"LerpFraction reversed range", LerpFraction(20, 10, 12), 0.8f},
      {"LerpFraction outside is clamped", LerpFraction(10, 20, 30), 1},
      {"LerpFraction empty range", LerpFraction(5, 5, 5), 0},
      {"StepTowards steps", StepTowards(0, 10, 3), 3},
      {"StepTowards steps down", StepTowards(0, -10, 3), -3},
      {"StepTowards stops on target", StepTowards(9, 10, 3), 10},
      {"Wrap inside", Wrap(370, 360), 10},
      {"Wrap negative", Wrap(-30, 360), 330},
      {"Repeat exact multiple", Wrap(720, 360), 0},
      {"Repeat tiny negative does not give length", Wrap(-1e-9f, 360), 0},
      {"AngleDifference across zero", AngleDifference(350, 10), 20},
      {"AngleDifference backwards across zero", AngleDifference(10, 350), -20},
      {"AngleDifference over many turns", AngleDifference(0, 725), 5},
      {"AngleDifference half turn", AngleDifference(0, 180), 180},
      {"AngleDifference other half turn", AngleDifference(180, 0), 180},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
  EXPECT_FLOAT_EQ(90.0f * kDeg2Rad * kRad2Deg, 90.0f);
}

TEST(VectorMath, CrossFollowsTheLeftHandedAxes) {
  // The x part of Up x Forward is 1 * 1 - 0 * 0 = 1, which is Right. Swapping the operands would
  // flip the sign, so the order in these three lines matters.
  EXPECT_EQ(Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
  EXPECT_EQ(Cross(Vec3::Forward(), Vec3::Right()), Vec3::Up());
  EXPECT_EQ(Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
  EXPECT_EQ(Cross(Vec3{1, 2, 3}, Vec3{1, 2, 3}), Vec3::Zero());
}

TEST(VectorMath, ArithmeticAndLengths) {
  const Vec3 a{1, 2, 3};
  const Vec3 b{4, -5, 6};
  EXPECT_EQ(a + b, (Vec3{5, -3, 9}));
  EXPECT_EQ(a - b, (Vec3{-3, 7, -3}));
  EXPECT_EQ(-a, (Vec3{-1, -2, -3}));
  EXPECT_EQ(a * 2, (Vec3{2, 4, 6}));
  EXPECT_EQ(2 * a, a * 2);
  // The inputs are picked so that floats hold the results exactly, such as -5 / 2 = -2.5; == would
  // not forgive rounding.
  EXPECT_EQ(b / 2, (Vec3{2, -2.5f, 3}));
  EXPECT_EQ(Scale(a, b), (Vec3{4, -10, 18}));
  EXPECT_FLOAT_EQ(Dot(a, b), 12);
  // 4 + 9 + 36 = 49, whose root is 7. The points in the Distance check differ by the same (2, 3,
  // 6).
  EXPECT_FLOAT_EQ(SquaredLength(Vec3{2, 3, 6}), 49);
  EXPECT_FLOAT_EQ(Magnitude(Vec3{2, 3, 6}), 7);
  EXPECT_FLOAT_EQ(Distance(Vec3{1, 1, 1}, Vec3{3, 4, 7}), 7);
  EXPECT_FLOAT_EQ(Magnitude(Vec2{3, 4}), 5);
  EXPECT_EQ((Vec2{1, 2} + Vec2{3, 4}), (Vec2{4, 6}));
  EXPECT_EQ(Scale(Vec2{1, 2}, Vec2{3, 4}), (Vec2{3, 8}));
}

TEST(VectorMath, NormalizedKeepsDirectionAndLeavesZeroAlone) {
  const Vec3 n = Normalized(Vec3{0, 3, 4});
  EXPECT_TRUE(ApproxEqual(n, Vec3{0, 0.6f, 0.8f})) << n;
  // Zero has no direction, and dividing by its length would give NaN, so it must come back
  // unchanged.
  EXPECT_EQ(Normalized(Vec3::Zero()), Vec3::Zero());
  EXPECT_EQ(Normalized(Vec2{}), Vec2{});
  EXPECT_TRUE(ApproxEqual(Normalized(Vec2{-5, 0}), Vec2{-1, 0}));
}

TEST(VectorMath, LerpIsClampedUnlessAskedNotTo) {
  const Vec3 a{0, 0, 0};
  const Vec3 b{2, 4, -8};
  EXPECT_EQ(Lerp(a, b, 0.5f), (Vec3{1, 2, -4}));
  // A fraction of 2 counts as 1 and gives b, while LerpUnbounded goes on to a + 2 * (b - a) = (4,
  // 8, -16).
  EXPECT_EQ(Lerp(a, b, 2), b);
  EXPECT_EQ(Lerp(a, b, -1), a);
  EXPECT_EQ(LerpUnbounded(a, b, 2), (Vec3{4, 8, -16}));
  EXPECT_EQ(Lerp(Vec2{0, 0}, Vec2{2, 4}, 3), (Vec2{2, 4}));
  EXPECT_EQ(LerpUnbounded(Vec2{0, 0}, Vec2{2, 4}, -1), (Vec2{-2, -4}));
}

TEST(VectorMath, ApproxEqualUsesTheTolerancePerComponent) {
  // The default tolerance lies between the two differences tried here: 0.00005 passes and 0.001
  // does not. The == operator has no tolerance and tells even the first pair apart.
  EXPECT_TRUE(ApproxEqual(Vec3{1, 2, 3}, Vec3{1.00005f, 2, 3}));
  EXPECT_FALSE(ApproxEqual(Vec3{1, 2, 3}, Vec3{1, 2, 3.001f}));
  EXPECT_TRUE(ApproxEqual(Vec3{1, 2, 3}, Vec3{1, 2, 3.001f}, 0.01f));
  EXPECT_FALSE((Vec3{1, 2, 3} == Vec3{1.00005f, 2, 3}));
}

TEST(VectorMath, PrintsAsParenthesisedList) {
  std::ostringstream out;
  // A quaternion prints as x, y, z, w, so the 1 of the identity comes last.
  out << Vec2{1, 2} << ' ' << Vec3{1, 2.5f, -3} << ' ' << Quat::Identity();
  EXPECT_EQ(out.str(), "(1, 2) (1, 2.5, -3) (0, 0, 0, 1)");
}

// Hand-worked turns: z is applied first, then x, then y.
TEST(EulerRotation, AppliesZThenXThenY) {
  struct Case {
    Vec3 euler;
    Vec3 input;
    Vec3 want;
  };
  // The last case needs all three turns: z takes Up to -Right, x leaves that alone, and y takes it
  // to Forward. The cases with two turns pick an input for which the swapped order ends elsewhere.
  const std::vector<Case> cases = {
      {{0, 90, 0}, Vec3::Forward(), Vec3::Right()},
      {{90, 0, 0}, Vec3::Forward(), {0, -1, 0}},
      {{0, 0, 90}, Vec3::Right(), Vec3::Up()},
      {{90, 90, 0}, Vec3::Right(), {0, 0, -1}},  // y then x would give Up
      {{90, 0, 90}, Vec3::Right(), Vec3::Forward()},  // x then z would give Up
      {{0, 90, 90}, Vec3::Right(), Vec3::Up()},  // y then z would give -Forward
      {{90, 90, 90}, Vec3::Up(), Vec3::Forward()},
  };
  for (const Case& c : cases) {
    const Vec3 got = Quat::FromEuler(c.euler) * c.input;
    EXPECT_TRUE(ApproxEqual(got, c.want)) << "Euler" << c.euler << " * " << c.input << " = " << got;
  }
  EXPECT_TRUE(ApproxEqual(Quat::FromEuler(10, 20, 30), Quat::FromEuler(Vec3{10, 20, 30})));
}

TEST(EulerRotation, AnglesReadBackToTheSameRotation) {
  // Many of these sit at or near a pitch of 90 or 270, where y and z turn about the same line and
  // many angle pairs mean one rotation. Others lie outside 0 to 360, such as 400 and -10.
  const std::vector<Vec3> angles = {
      {0, 0, 0},       {90, 0, 0},      {180, 0, 0},       {270, 0, 0},     {0, 90, 0},
      {0, 180, 0},     {0, 270, 0},     {0, 0, 90},        {0, 0, 180},     {0, 0, 270},
      {90, 90, 90},    {180, 180, 180}, {270, 270, 270},   {30, 45, 60},    {-30, -45, -60},
      {400, 725, -10}, {89, 10, 20},    {89.9f, 10, 20},   {90, 10, 20},    {90.1f, 10, 20},
      {269.9f, 40, 5}, {270, 40, 5},    {270.1f, 40, 5},   {-90, 33, 77},   {89.99f, 180, 45},
      {89.95f, 60, 20}, {270.05f, 60, 20},
  };
  for (const Vec3& e : angles) {
    const Quat q = Quat::FromEuler(e);
    const Vec3 back = q.EulerDegrees();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.0f) << e;
      EXPECT_LT(a, 360.0f) << e;
    }
    // Compares rotations rather than angles, since the angles read back may rightly differ from
    // those put in.
    EXPECT_TRUE(ApproxEqual(Quat::FromEuler(back), q)) << e << " read back as " << back;
  }
}

TEST(EulerRotation, PlainAnglesReadBackAsThemselves) {
  // Away from a pitch of 90 or 270 the angles themselves must return, moved into 0 to 360: -30
  // reads back as 330.
  EXPECT_TRUE(ApproxEqual(Quat::FromEuler(30, 45, 60).EulerDegrees(), Vec3{30, 45, 60}, 1e-3f));
  EXPECT_TRUE(ApproxEqual(Quat::FromEuler(-30, 0, 0).EulerDegrees(), Vec3{330, 0, 0}, 1e-3f));
  EXPECT_EQ(Quat::Identity().EulerDegrees(), Vec3::Zero());
}

TEST(AngleAxisRotation, TurnsAboutTheGivenAxis) {
  EXPECT_TRUE(ApproxEqual(Quat::FromAngleAxis(90, Vec3::Up()) * Vec3::Forward(), Vec3::Right()));
  EXPECT_TRUE(ApproxEqual(Quat::FromAngleAxis(-90, Vec3::Right()) * Vec3::Forward(), Vec3::Up()));
  // The axis gives only a direction, so its length of 5 must not change the turn. A zero axis
  // gives no direction, and the result is then no turn at all.
  EXPECT_TRUE(ApproxEqual(Quat::FromAngleAxis(90, Vec3{0, 5, 0}), Quat::FromAngleAxis(90, Vec3::Up())));
  EXPECT_TRUE(ApproxEqual(Quat::FromAngleAxis(35, Vec3::Forward()), Quat::FromEuler(0, 0, 35)));
  EXPECT_EQ(Quat::FromAngleAxis(45, Vec3::Zero()), Quat::Identity());
}

TEST(AngleAxisRotation, ToAngleAxisGivesBackTheSameTurn) {
  struct Case {
    float degrees;
    Vec3 axis;
    float wantDegrees;
  };
  const std::vector<Case> cases = {
      {37, {1, 2, 3}, 37},
      {180, {0, 1, 0}, 180},
      {250, {0, 1, 0}, 110},  // reported as the shorter turn about -y
      {0.5f, {1, 0, 0}, 0.5f},
  };
  for (const Case& c : cases) {
    const Quat q = Quat::FromAngleAxis(c.degrees, c.axis);
    // Starts at -1, which is no valid answer, so a call that leaves it unset fails the check.
    float degrees = -1;
    Vec3 axis;
    q.ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, c.wantDegrees, 1e-3f) << c.degrees << " about " << c.axis;
    EXPECT_NEAR(Magnitude(axis), 1, 1e-5f);
    // Building the rotation again also covers a flipped axis: 250 about y comes back as 360 - 250
    // = 110 about -y, which is the same turn.
    EXPECT_TRUE(ApproxEqual(Quat::FromAngleAxis(degrees, axis), q)) << c.degrees << " about " << c.axis;
  }
  float degrees = -1;
  Vec3 axis;
  Quat::Identity().ToAngleAxis(degrees, axis);
  EXPECT_EQ(degrees, 0);
  // Without a turn every axis is right, so only its unit length is checked.
  EXPECT_NEAR(Magnitude(axis), 1, 1e-5f);
}

TEST(QuaternionMath, ProductAppliesTheRightHandSideFirst) {
  const Quat yaw = Quat::FromAngleAxis(90, Vec3::Up());
  const Quat pitch = Quat::FromAngleAxis(90, Vec3::Right());
  // Pitch first sends forward down, which yaw leaves alone.
  EXPECT_TRUE(ApproxEqual((yaw * pitch) * Vec3::Forward(), Vec3{0, -1, 0}));
  // Yaw first sends forward to the right, which pitch leaves alone.
  EXPECT_TRUE(ApproxEqual((pitch * yaw) * Vec3::Forward(), Vec3::Right()));
  // Turns about mixed axes, so that no factor happens to leave the vector alone as in the two
  // cases above.
  const Quat a = Quat::FromEuler(10, 20, 30);
  const Quat b = Quat::FromEuler(-40, 50, 60);
  const Vec3 v{1, -2, 3};
  EXPECT_TRUE(ApproxEqual((a * b) * v, a * (b * v)));
}

TEST(QuaternionMath, InverseUndoesTheTurn) {
  // The last one has a squared length of 0.04 + 0.16 + 0.36 + 0.64 = 1.2. Negating x, y and z
  // alone would give a product with w = 1.2, so Inverse must also divide by the squared length.
  const std::vector<Quat> rotations = {
      Quat::FromEuler(30, 45, 60), Quat::FromEuler(90, 180, 270), Quat::FromAngleAxis(179, {1, 1, 0}),
      Quat{0.2f, 0.4f, 0.6f, 0.8f},  // not unit length
  };
  for (const Quat& q : rotations) {
    EXPECT_TRUE(ApproxEqual(q * Inverse(q), Quat::Identity())) << q;
    EXPECT_TRUE(ApproxEqual(Inverse(q) * q, Quat::Identity())) << q;
  }
  const Quat q = Quat::FromEuler(30, 45, 60);
  const Vec3 v{3, -1, 2};
  EXPECT_TRUE(ApproxEqual(Inverse(q) * (q * v), v));
}

TEST(QuaternionMath, NormalizedAndDot) {
  const Quat n = Normalized(Quat{0, 0, 3, 4});
  EXPECT_TRUE(ApproxEqual(n, Quat{0, 0, 0.6f, 0.8f})) << n;
  // Unlike a zero vector, a zero quaternion becomes the identity, so the result is still a usable
  // rotation.
  EXPECT_EQ(Normalized(Quat{0, 0, 0, 0}), Quat::Identity());
  EXPECT_FLOAT_EQ(Dot(Quat{1, 2, 3, 4}, Quat{5, 6, 7, 8}), 70);
}

TEST(QuaternionMath, ApproxEqualTreatsNegatedAsTheSameRotation) {
  const Quat q = Quat::FromEuler(30, 45, 60);
  // Turning a vector uses the quaternion twice, so negating all four parts cancels out.
  EXPECT_TRUE(ApproxEqual(q, Quat{-q.x, -q.y, -q.z, -q.w}));
  EXPECT_FALSE(ApproxEqual(q, Inverse(q)));
  // Negating w alone gives the negated inverse, so this is the check above with the other sign: a
  // different rotation must fail under both.
  EXPECT_FALSE(ApproxEqual(q, Quat{q.x, q.y, q.z, -q.w}));
}

TEST(QuaternionMath, AngleBetweenRotations) {
  EXPECT_NEAR(Angle(Quat::Identity(), Quat::FromEuler(0, 90, 0)), 90, 1e-3f);
  EXPECT_NEAR(Angle(Quat::FromEuler(0, 10, 0), Quat::FromEuler(0, 350, 0)), 20, 1e-3f);
  // The cosine of half this angle, 0.05 degrees, is only about 4e-7 below 1, a handful of float
  // steps. An arc cosine alone may be too coarse for the tolerance here.
  EXPECT_NEAR(Angle(Quat::Identity(), Quat::FromAngleAxis(0.1f, {1, 2, 3})), 0.1f, 1e-3f);
  EXPECT_NEAR(Angle(Quat::FromEuler(30, 45, 60), Quat::FromEuler(30, 45, 60)), 0, 1e-3f);
}

TEST(QuaternionMath, SlerpEndsMidpointAndClamping) {
  const Quat a = Quat::FromEuler(10, 20, 30);
  const Quat b = Quat::FromEuler(70, -40, 100);
  EXPECT_TRUE(ApproxEqual(Slerp(a, b, 0), a));
  EXPECT_TRUE(ApproxEqual(Slerp(a, b, 1), b));
  const Quat mid = Slerp(a, b, 0.5f);
  const float whole = Angle(a, b);
  // The midpoint must halve the angle, not just lie somewhere between the ends.
  EXPECT_NEAR(Angle(a, mid), whole / 2, 1e-2f);
  EXPECT_NEAR(Angle(mid, b), whole / 2, 1e-2f);
  EXPECT_TRUE(ApproxEqual(Slerp(a, b, 2), b));
  EXPECT_TRUE(ApproxEqual(Slerp(a, b, -1), a));
  const Quat yaw40 = Quat::FromAngleAxis(40, Vec3::Up());
  // Unbounded fractions scale the turn: 2 * 40 = 80 degrees, and -0.5 * 40 = -20.
  EXPECT_TRUE(ApproxEqual(SlerpUnbounded(Quat::Identity(), yaw40, 2), Quat::FromAngleAxis(80, Vec3::Up())));
  EXPECT_TRUE(ApproxEqual(SlerpUnbounded(Quat::Identity(), yaw40, -0.5f), Quat::FromAngleAxis(-20, Vec3::Up())));

  const Quat yaw90 = Quat::FromAngleAxis(90, Vec3::Up());
  EXPECT_TRUE(ApproxEqual(Slerp(Quat::Identity(), yaw90, 0.5f), Quat::FromAngleAxis(45, Vec3::Up())));
  // -yaw90 is the same rotation: the blend still takes the 90 degree way.
  const Quat negated{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w};
  EXPECT_TRUE(ApproxEqual(Slerp(Quat::Identity(), negated, 0.5f), Quat::FromAngleAxis(45, Vec3::Up())));
  // Turns a hair apart still blend to a unit rotation between them.
  const Quat near = Quat::FromAngleAxis(0.01f, Vec3::Up());
  EXPECT_TRUE(ApproxEqual(Slerp(Quat::Identity(), near, 0.5f), Quat::FromAngleAxis(0.005f, Vec3::Up())));
}

TEST(QuaternionMath, LookRotationPointsForwardAndKeepsUp) {
  struct Case {
    Vec3 forward;
    Vec3 up;
    Vec3 wantUp;
  };
  const float h = 0.70710678f;
  // The fourth case removes from up its part along forward: the dot product 0.5 over the squared
  // length 2 is 0.25, and (0, 1, 0.5) - 0.25 * (1, 0, 1) = (-0.25, 1, 0.25). In the fifth the same
  // step gives (0, 0.5, 0.5), which has the unit form (0, h, h).
  const std::vector<Case> cases = {
      {Vec3::Forward(), Vec3::Up(), Vec3::Up()},
      {Vec3::Right(), Vec3::Up(), Vec3::Up()},
      {{0, 0, -3}, Vec3::Up(), Vec3::Up()},
      {{1, 0, 1}, {0, 1, 0.5f}, Normalized(Vec3{-0.25f, 1, 0.25f})},  // up made square to forward
      {{0, -1, 1}, Vec3::Up(), {0, h, h}},
      {Vec3::Forward(), Vec3::Right(), Vec3::Right()},
  };
  for (const Case& c : cases) {
    const Quat q = Quat::RotationLookingAlong(c.forward, c.up);
    EXPECT_TRUE(ApproxEqual(q * Vec3::Forward(), Normalized(c.forward))) << c.forward << " up " << c.up;
    EXPECT_TRUE(ApproxEqual(q * Vec3::Up(), c.wantUp)) << c.forward << " up " << c.up;
  }
  // Up along forward leaves the roll open, but forward must still be met.
  for (Vec3 f : {Vec3::Up(), Vec3{0, -2, 0}}) {
    EXPECT_TRUE(ApproxEqual(Quat::RotationLookingAlong(f, Vec3::Up()) * Vec3::Forward(), Normalized(f))) << f;
  }
  // A zero forward names no direction to look in, so the result is no turn.
  EXPECT_EQ(Quat::RotationLookingAlong(Vec3::Zero()), Quat::Identity());
}

}  // namespace
}  // namespace orvella
