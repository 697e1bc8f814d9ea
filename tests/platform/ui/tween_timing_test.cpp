// Tweens on the virtual clock: delay, duration, repeat styles, direction,
// rewinding and time modes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/label.h"
#include "platform/ui/animate.h"
#include "tests/platform/ui/ui_scene.h"

namespace orvella {
namespace {

// Frames of a fixed length: the end must land in the frame whose nominal time
// first reaches start + delay + duration, whatever the rounding of the sums.
class TweenEnd : public testing::UiScene, public ::testing::WithParamInterface<double> {
 protected:
  // The frame length has to reach UiScene before this constructor's body runs, because the base
  // builds the host and loads the scene. GetParam is a static function in GoogleTest, so it can be
  // called before the WithParamInterface base is constructed.
  TweenEnd() : UiScene(GetParam()) {}
};

// Steps up to the frame before the expected end, where the tween must neither have finished nor
// stand at the target, then one frame further, where both must be true. That pins the end to a
// single frame, neither early nor late.
TEST_P(TweenEnd, ReachesTheTargetExactlyInTheFrameItsTimeRunsOut) {
  const double frame = GetParam();
  SceneObject& panel = Make("Panel");
  panel.transform().SetLocalPosition({0, 152, 0});
  host.Step(3);  // start somewhere other than zero

  const Vec3 target{-9, -199, 0};
  VectorTween& tween = AnimatePosition(panel, target, 0.4, 0.5);
  int finished = 0;
  tween.finishedListeners().Add({this, "count"}, [&](Tween&) { ++finished; });

  // The nominal end is 0.4 + 0.5 = 0.9 s. Frames of 0.25 s give 3.6, so 4 frames, and frames of
  // 0.07 s give about 12.86, so 13. Taking off 1e-6 first keeps a quotient that rounding left just
  // above a whole number, such as 9 for 0.1 s, from being counted as one frame more.
  const int framesToEnd = static_cast<int>(std::ceil(0.9 / frame - 1e-6));
  // Runs framesToEnd - 1 times. With frames of 1 s that is zero times, and the single step after
  // the loop has to finish the whole move.
  for (int i = 1; i < framesToEnd; ++i) {
    host.Step();
    ASSERT_EQ(finished, 0) << "finished early, frame " << i;
    ASSERT_FALSE(panel.transform().localPosition() == target) << "at the target early, frame " << i;
  }
  host.Step();
  EXPECT_EQ(panel.transform().localPosition(), target);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(tween.playing());

  host.Step(10);
  EXPECT_EQ(finished, 1) << "finished is reported once";
  EXPECT_EQ(panel.transform().localPosition(), target);
}

// Some lengths divide the 0.9 s evenly (0.1, 1/30 and 0.3 give 9, 27 and 3 frames) and the others
// run past it, so both an exact hit and an overshoot have to land on the target.
INSTANTIATE_TEST_SUITE_P(FrameLengths, TweenEnd, ::testing::Values(0.1, 0.25, 1.0 / 30, 0.3, 0.07, 1.0));

class Tweens : public testing::UiScene {
 protected:
  // A tween of x from 0 to 10 over 1 s, on frames of 0.25 s.
  Tweens() : UiScene(0.25) {}
  // Initialised after the base constructor has loaded the scene, which Make needs in order to find
  // the Canvas.
  SceneObject& object = Make("Thing");
  float x() { return object.transform().localPosition().x; }
  // Steps before it reads, so the first entry is the value after one frame, not the value at the
  // call. A second call carries on from where the first one left the tween.
  std::vector<float> XOverFrames(int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      host.Step();
      out.push_back(x());
    }
    return out;
  }
};

// The 0.5 s delay takes two frames of 0.25 s, so x is still 0 after both. Each later frame covers
// a quarter of the 1 s duration, 2.5 units, which brings x to 10 in frame 6, and frame 7 shows
// that it stays there.
TEST_F(Tweens, DelayHoldsTheStartValueThenMovesEvenly) {
  AnimatePosition(object, {10, 0, 0}, 1, 0.5);
  EXPECT_EQ(XOverFrames(7), (std::vector<float>{0, 0, 2.5f, 5, 7.5f, 10, 10}));
}

TEST_F(Tweens, CurvesShapeTheWayButNotTheEnds) {
  struct Case {
    TweenCurve curve;
    float quarter;  // x a quarter of the way through
  };
  for (const Case& c : {Case{TweenCurve::Linear, 2.5f}, Case{TweenCurve::EaseIn, 0.7612047f},
                        Case{TweenCurve::EaseOut, 3.8268343f}, Case{TweenCurve::EaseInOut, 1.4644661f}}) {
    // The case before left x at 10, and a move starts from where the object is, so without this
    // reset the next one would go from 10 to 10.
    object.transform().SetLocalPosition({0, 0, 0});
    AnimatePosition(object, {10, 0, 0}, 1).SetCurve(c.curve);
    host.Step();
    EXPECT_NEAR(x(), c.quarter, 1e-4) << static_cast<int>(c.curve);
    // Three more frames complete the 1 s, and the end is compared exactly, unlike the point on the
    // way.
    host.Step(3);
    EXPECT_EQ(x(), 10);
  }
}

// Loop shows 10 in frame 4 and 2.5 in frame 5, so the jump back to 0 is never seen at the end of a
// frame. PingPong walks back instead, reaches 0 in frame 8 and turns round again in frame 9.
TEST_F(Tweens, RepeatStyles) {
  struct Case {
    TweenRepeat repeat;
    std::vector<float> xs;
  };
  const Case cases[] = {
      {TweenRepeat::Once, {2.5f, 5, 7.5f, 10, 10, 10, 10}},
      {TweenRepeat::Loop, {2.5f, 5, 7.5f, 10, 2.5f, 5, 7.5f}},
      {TweenRepeat::PingPong, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.repeat));
    object.transform().SetLocalPosition({0, 0, 0});
    int finished = 0;
    VectorTween& tween = AnimatePosition(object, {10, 0, 0}, 1);
    tween.SetRepeat(c.repeat);
    // The counter is a local of one pass of the loop. If the object's position tween is used
    // again, a listener left from the pass before would hold a reference to a counter that is
    // gone, and its equal key would keep the new one out.
    tween.finishedListeners().RemoveAll();
    tween.finishedListeners().Add({this, "count"}, [&](Tween&) { ++finished; });
    EXPECT_EQ(XOverFrames(static_cast<int>(c.xs.size())), c.xs);
    EXPECT_EQ(finished, c.repeat == TweenRepeat::Once ? 1 : 0) << "only a tween that plays once finishes";
    // A looping tween does not end by itself, so it is stopped before the next case moves the
    // object.
    tween.Stop();
  }
}

// Two frames bring x to 5, and turning round goes back from there, through 2.5 to 0, without first
// jumping to an end. The forward run was broken off and reports nothing, so the count is 1 after
// the way back and 2 after the full run forwards.
TEST_F(Tweens, PlayingBackwardsReturnsToTheFromValueAndFinishesAgain) {
  VectorTween& tween = AnimatePosition(object, {10, 0, 0}, 1);
  int finished = 0;
  tween.finishedListeners().Add({this, "count"}, [&](Tween&) { ++finished; });
  host.Step(2);
  tween.Play(TweenDirection::Backwards);  // turns round half way
  EXPECT_EQ(XOverFrames(3), (std::vector<float>{2.5f, 0, 0}));
  EXPECT_EQ(finished, 1);

  tween.Play(TweenDirection::Forwards);
  EXPECT_EQ(XOverFrames(4), (std::vector<float>{2.5f, 5, 7.5f, 10}));
  EXPECT_EQ(finished, 2);
}

TEST_F(Tweens, RewindShowsTheStartAtOnceAndWaitsTheDelayAgain) {
  VectorTween& tween = AnimatePosition(object, {10, 0, 0}, 1, 0.25);
  // Six frames make 1.5 s, more than the 1.25 s of delay and duration, so the tween has finished
  // before it is rewound.
  host.Step(6);
  ASSERT_EQ(x(), 10);

  tween.Rewind();
  EXPECT_EQ(x(), 0) << "the from value is shown at once";
  EXPECT_FALSE(tween.playing()) << "a finished tween stays still after a rewind";
  tween.Play();
  // The first frame uses up the 0.25 s delay, and the next two move x by a quarter of the way
  // each.
  EXPECT_EQ(XOverFrames(3), (std::vector<float>{0, 2.5f, 5}));

  tween.Rewind();  // while playing: starts over, delay included
  EXPECT_EQ(XOverFrames(3), (std::vector<float>{0, 2.5f, 5}));

  tween.Stop();
  tween.Play();  // playing on from where it stopped has no delay
  EXPECT_EQ(XOverFrames(1), (std::vector<float>{7.5f}));
}

// Both moves need 0.25 + 1 = 1.25 s, which is five frames of unscaled time. At time scale 0 the
// second tween gains nothing from those frames, not even towards its delay. At scale 2 a frame
// counts for 0.5 s, so it needs three frames, as two would only bring it to 7.5.
TEST_F(Tweens, UnscaledTweensRunWhileGameTimeIsStopped) {
  SceneObject& other = Make("Other");
  VectorTween& real = AnimatePosition(object, {10, 0, 0}, 1, 0.25);
  real.SetUnscaledTime(true);
  AnimatePosition(other, {10, 0, 0}, 1, 0.25);
  world().SetTimeScale(0);
  host.Step(5);
  EXPECT_EQ(x(), 10);
  EXPECT_EQ(other.transform().localPosition().x, 0);

  world().SetTimeScale(2);  // game time now runs twice as fast
  host.Step(3);
  EXPECT_EQ(other.transform().localPosition().x, 10);
}

TEST_F(Tweens, AHiddenObjectsTweenWaitsForItToShowAgain) {
  AnimatePosition(object, {10, 0, 0}, 1);
  host.Step();
  object.SetActiveFlag(false);
  // Eight frames are 2 s, longer than the whole move. Had its time run on while hidden, the object
  // would show up at 10 instead of going on from 2.5.
  host.Step(8);
  EXPECT_EQ(x(), 2.5f);
  object.SetActiveFlag(true);
  EXPECT_EQ(XOverFrames(3), (std::vector<float>{5, 7.5f, 10}));
}

// Tweens of different kinds run side by side on one object. After one of the two frames they need,
// the rotation is at 45 degrees and the label's colour is half way from white to red.
TEST_F(Tweens, RotationScaleColourAndAlphaReachTheirTargets) {
  auto& label = object.Add<Label>("hi");
  AnimateRotation(object, Vec3{0, 0, 90}, 0.5);
  AnimateScale(object, {1.3f, 1.3f, 1.3f}, 0.5);
  AnimateColor(object, {1, 0, 0, 1}, 0.5);
  host.Step();
  EXPECT_TRUE(ApproxEqual(object.transform().localRotation(), Quat::FromEuler(0, 0, 45)));
  EXPECT_EQ(label.color(), (Color{1, 0.5f, 0.5f, 1}));
  // The colour move still has one frame to go when the alpha move starts. The label ends with the
  // red of the one and the alpha of the other.
  AnimateAlpha(object, 0.25f, 0.5);  // colour kept, alpha moves
  host.Step(2);
  EXPECT_TRUE(ApproxEqual(object.transform().localRotation(), Quat::FromEuler(0, 0, 90)));
  EXPECT_EQ(object.transform().localScale(), (Vec3{1.3f, 1.3f, 1.3f}));
  EXPECT_EQ(label.color(), (Color{1, 0, 0, 0.25f}));
}

// Half of the 1 s has passed after two frames, so the angle must be 180. Interpolating between the
// two rotations instead of the angles would not move at all, since 0 and 360 degrees are the same
// rotation.
TEST_F(Tweens, RotationAnglesAreInterpolatedOneByOne) {
  // 0 to 360 about z is a whole turn, not no turn at all.
  auto& spin = AnimateRotation(object, Vec3{0, 0, 360}, 1);
  spin.SetRepeat(TweenRepeat::Loop);
  host.Step(2);
  EXPECT_TRUE(ApproxEqual(object.transform().localRotation(), Quat::FromEuler(0, 0, 180)));
}

// The first move ends in frame 2, and that frame still shows 10: the move started by the callback
// takes its first step in the next frame, which gives 5 and then 0.
TEST_F(Tweens, AFinishedCallbackMayStartTheNextMove) {
  VectorTween& out = AnimatePosition(object, {10, 0, 0}, 0.5);
  out.finishedListeners().Add({this, "back"}, [&](Tween&) { AnimatePosition(object, {0, 0, 0}, 0.5); });
  EXPECT_EQ(XOverFrames(4), (std::vector<float>{5, 10, 5, 0}));
}

// The first tween finishes in frame 1, and its callback swaps the scene while tweens are being
// advanced, with the one on "Later" still to come. The pass must not touch tweens of the scene
// that has ended. The two remaining frames cover the 0.5 s of the arrow's move.
TEST_F(Tweens, AFinishedCallbackThatLoadsASceneEndsEveryTweenOfTheOldOne) {
  world().RegisterScene("Next", [](Scene& s) { AnimatePosition(s.CreateObject("Arrow"), {0, 5, 0}, 0.5); });
  VectorTween& first = AnimatePosition(object, {10, 0, 0}, 0.25);
  AnimatePosition(Make("Later"), {10, 0, 0}, 1);  // advanced after the callback, in the same pass
  first.finishedListeners().Add({this, "leave"}, [&](Tween&) { world().LoadSceneNow("Next"); });
  host.Step(3);
  // Looked up in the new scene. The fixture's object belonged to the scene that was left, so
  // neither it nor x() may be used from here on.
  SceneObject* arrow = scene().Find("Arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->transform().localPosition(), (Vec3{0, 5, 0}));
}

}  // namespace
}  // namespace orvella
