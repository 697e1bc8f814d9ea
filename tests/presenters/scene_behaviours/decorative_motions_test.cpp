// Motions that decorate content: a fill that follows a turn, spinners that
// turn evenly or in jumps, a scale pulse, bobbing and scrolling textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/renderer.h"
#include "platform/ui/image_slot.h"
#include "presenters/scene_behaviours/bouyancy_simple.h"
#include "presenters/scene_behaviours/fl_fill_amount.h"
#include "presenters/scene_behaviours/fl_rotate.h"
#include "presenters/scene_behaviours/fl_rotate_skip.h"
#include "presenters/scene_behaviours/fl_scale_tween.h"
#include "presenters/scene_behaviours/lava_movement_01.h"
#include "tests/presenters/scene_behaviours/behaviour_scene.h"

namespace orvella {
namespace {

using DecorativeMotions = BehaviourScene;

// Each test puts one decorative behaviour on a fresh object, runs a known number of frames and
// compares the transform, fill, scale or texture offset with a value worked out from the elapsed
// time. Public fields are set before the first step, so the behaviour starts with them. The
// results depend on the frame length: the scale pulse and the bobbing tests choose their own,
// while the others use the fixture's thirtieth of a second.
TEST_F(DecorativeMotions, TheFillIsHalfAtNoTurnEmptyAtHalfATurnAndAQuarterBetween) {
  SceneObject& dial = Make("Dial");
  auto& image = dial.Add<ImageSlot>();
  dial.Add<FLFillAmount>();
  struct Case {
    float degrees;
    float fill;
  };
  // The fill falls by 1/360 for each degree away from upright, in either direction: 315 degrees is
  // 45 away, so 0.5 - 45/360 = 0.375.
  for (const Case& c : {Case{0, 0.5f}, Case{90, 0.25f}, Case{180, 0}, Case{270, 0.25f}, Case{315, 0.375f}}) {
    dial.transform().SetEulerDegrees({0, 0, c.degrees});
    host.Step();
    EXPECT_NEAR(image.fillAmount(), c.fill, 1e-4) << c.degrees << " degrees";
  }

  // The turn that counts is the world's: a parent's turn adds to the object's own.
  SceneObject& holder = Make("Holder");
  holder.transform().SetEulerDegrees({0, 0, 45});
  dial.transform().SetParent(&holder.transform(), false);
  // The local angle is set after the parent, so the world's turn is 45 + 45 = 90 degrees and the
  // fill is a quarter; the local 45 alone would give 0.375.
  dial.transform().SetLocalEulerDegrees({0, 0, 45});
  host.Step();
  EXPECT_NEAR(image.fillAmount(), 0.25f, 1e-4);
}

TEST_F(DecorativeMotions, ASpinnerTurnsClockwiseAboutItsOwnAxisAtItsSpeed) {
  SceneObject& spinner = Make("Spinner");
  const Quat tilted = Quat::FromEuler(90, 0, 0);
  spinner.transform().SetRotation(tilted);
  spinner.Add<FLRotate>().rotateSpeed = 300;
  host.Step(3);  // 0.1 s
  // 300 degrees a second for 0.1 s is 30, negative for clockwise. Multiplying on the right of the
  // tilt turns the spinner about its own forward axis; on the left it would turn about the
  // world's.
  EXPECT_TRUE(ApproxEqual(spinner.transform().rotation(), tilted * Quat::FromAngleAxis(-30, Vec3::Forward())))
      << spinner.transform().rotation();
}

TEST_F(DecorativeMotions, ASkippingSpinnerJumpsItsAngleEachSkipTime) {
  SceneObject& spinner = Make("Spinner");
  spinner.Add<FLRotateSkip>();  // 45 degrees every 0.1 s
  host.Step();
  // Time is taken after the first step, in which the spinner starts, so the jumps are measured
  // from its start and not from the scene's.
  const double start = world().time().time;

  std::vector<double> jumps;
  std::vector<float> angles;
  float last = spinner.transform().eulerDegrees().z;
  // Stopping at 0.45 s, midway between the fourth and fifth jumps, keeps rounding of the clock
  // from changing the count.
  while (world().time().time < start + 0.45) {
    host.Step();
    const float z = spinner.transform().eulerDegrees().z;
    if (std::abs(z - last) > 1e-3f) {
      jumps.push_back(world().time().time - start);
      angles.push_back(z);
    }
    last = z;
  }
  ASSERT_EQ(jumps.size(), 4u);
  for (std::size_t i = 0; i < jumps.size(); ++i) {
    EXPECT_NEAR(jumps[i], 0.1 * double(i + 1), 1e-6) << "jump " << i;
    // Euler angles are read back between 0 and 360, so turning backwards from 0 gives 315, 270,
    // 225 and 180.
    EXPECT_NEAR(angles[i], 360 - 45 * float(i + 1), 1e-3) << "jump " << i;
  }
}

TEST_F(DecorativeMotions, ASkippingSpinnerWithoutAWaitJumpsOnceAFrame) {
  SceneObject& spinner = Make("Spinner");
  auto& skip = spinner.Add<FLRotateSkip>();
  skip.skipTime = 0;
  skip.skipAngle = 10;
  host.Step(4);
  // The frame in which it starts counts too: four frames make four jumps of 10 degrees, and 360 -
  // 40 = 320.
  EXPECT_NEAR(spinner.transform().eulerDegrees().z, 320, 1e-3);
}

class ScalePulse : public BehaviourScene {
 protected:
  // Frames of 0.025 s make every sampled time fall on a whole frame, such as 0.175 s on the
  // seventh and 0.45 s on the eighteenth.
  ScalePulse() : BehaviourScene(1.0 / 40) {}
};

TEST_F(ScalePulse, AfterItsDelayTheScaleSwingsToItsSizeAndBackOnAnEaseInCurve) {
  SceneObject& badge = Make("Badge");
  auto& pulse = badge.Add<FLScaleTween>();
  pulse.delay = 0.2f;
  pulse.scaleSize = {2, 3, 1};
  pulse.animatTime = 0.5f;
  host.Step();
  const double start = world().time().time;
  // Takes seconds since the start and advances only by what is left to reach them, so the samples
  // must be asked for in rising order.
  auto scaleAt = [&](double after) {
    host.Advance(start + after - world().time().time);
    return badge.transform().localScale();
  };

  // One frame before the delay ends: neither the scale nor the journal may show the tween yet.
  EXPECT_EQ(scaleAt(0.175), Vec3::One()) << "still waiting";
  EXPECT_FALSE(world().journal().Contains(channel::kTween, "Badge scale"));
  // A quarter sine: halfway through a way the scale has gone 1 - cos(45 degrees) of it.
  const float eased = 1 - std::cos(0.25f * kPi);
  struct Sample {
    double after;
    float part;  // of the way from the start scale to scaleSize
  };
  // The way back plays the same curve in reverse, so 0.95 s gives the same part as 0.45 s, about
  // 0.293; a fresh ease-in on the way back would give 0.707. A round takes 1 s, so 3.2 s is the
  // end of the third.
  for (const Sample& s : {Sample{0.2, 0}, Sample{0.45, eased}, Sample{0.7, 1}, Sample{0.95, eased}, Sample{1.2, 0},
                          Sample{1.45, eased}, Sample{3.2, 0}}) {
    const Vec3 scale = scaleAt(s.after);
    EXPECT_TRUE(ApproxEqual(scale, Vec3::One() + Vec3{1, 2, 0} * s.part, 1e-3f)) << s.after << " s: " << scale;
  }
  // A single journal line for several rounds shows that one looping tween does the work, not a new
  // one for each swing.
  EXPECT_EQ(world().journal().Texts(channel::kTween), (std::vector<std::string>{"Badge scale (2, 3, 1) 0.5 0"}));
}

// The height a bobbing object gains over one second at this frame rate.
float BobbedInOneSecond(double frameSeconds) {
  testing::TestHost host(frameSeconds);
  SceneObject* buoy = nullptr;
  host.LoadScene([&](Scene& s) {
    buoy = &s.CreateObject("Buoy");
    auto& bob = buoy->Add<BouyancySimple>();
    // Equal bounds leave the random draw only one value, which makes the two frame rates
    // comparable.
    bob.frequencyMin = bob.frequencyMax = 1;
    bob.magnitude = 0.01f;
  });
  host.Advance(1);
  return buoy->transform().position().y;
}

TEST(Bobbing, TheOffsetIsAddedEachFrameSoDoubleTheFrameRateBobsTwiceAsFar) {
  const float at30 = BobbedInOneSecond(1.0 / 30);
  const float at60 = BobbedInOneSecond(1.0 / 60);
  // Each frame adds cos(t) x magnitude: about frames x sin(1 s) x magnitude over the first second.
  EXPECT_NEAR(at30, 30 * std::sin(1.0f) * 0.01f, 0.01f);
  // The heights are about 0.25 and 0.50. The ratio pins the dependence on frame rate itself, so
  // scaling the step by frame time would fail here.
  EXPECT_NEAR(at60 / at30, 2, 0.05);
}

TEST_F(DecorativeMotions, TheBobbingFrequencyIsDrawnBetweenItsBounds) {
  // The bounds may come in either order, hence the min and max below; equal bounds must give
  // exactly that value.
  for (auto [low, high] : {std::pair{1.0f, 2.0f}, std::pair{2.0f, 1.0f}, std::pair{1.5f, 1.5f}}) {
    auto& bob = Make("Buoy").Add<BouyancySimple>();
    bob.frequencyMin = low;
    bob.frequencyMax = high;
    host.Step();
    EXPECT_GE(bob.frequency(), std::min(low, high));
    EXPECT_LE(bob.frequency(), std::max(low, high));
  }
}

TEST_F(DecorativeMotions, LavaScrollsItsThreeTexturesUpWithTime) {
  SceneObject& lava = Make("Lava");
  auto& renderer = lava.Add<Renderer>();
  renderer.material.textureOffsets["_Detail"] = {0.5f, 0.5f};
  lava.Add<LavaMovement_01>().scrollSpeed = 0.5f;
  host.Advance(2);
  // The offset comes from the scene's clock times the speed, so the expected value is read from
  // the clock too. Counting just the two seconds advanced here could miss time that passed before.
  const float scrolled = static_cast<float>(world().time().time) * 0.5f;
  for (const char* texture : {"_MainTex", "_Illum", "_BumpMap"})
    EXPECT_TRUE(ApproxEqual(renderer.material.textureOffsets[texture], {0, scrolled})) << texture;
  EXPECT_EQ(renderer.material.textureOffsets["_Detail"], (Vec2{0.5f, 0.5f})) << "other textures stay";
}

}  // namespace
}  // namespace orvella
