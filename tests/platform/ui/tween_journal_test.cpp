// What tween starts write to the journal, and restarting the same move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/label.h"
#include "platform/ui/animate.h"
#include "tests/platform/ui/ui_scene.h"

namespace orvella {
namespace {

using Lines = std::vector<std::string>;

class TweenJournal : public testing::UiScene {
 protected:
  SceneObject& panel = Make("Panel");
};

TEST_F(TweenJournal, EveryKindWritesPathKindTargetDurationAndDelay) {
  panel.Add<Label>();
  struct Case {
    std::function<void()> start;
    std::string line;
  };
  const Case cases[] = {
      {[&] { AnimatePosition(panel, {0, -300, 0}, 0.4, 0.5); }, "Canvas/Panel position (0, -300, 0) 0.4 0.5"},
      {[&] { AnimatePosition(panel, {-90, -11.1f, 8.4219f}, 0.1, 0.5); }, "Canvas/Panel position (-90, -11.1, 8.4219) 0.1 0.5"},
      {[&] { AnimateRotation(panel, Vec3{0, 0, 0}, 0.1); }, "Canvas/Panel rotation (0, 0, 0) 0.1 0"},
      // Half a turn about x, and a quarter turn back, given as (unnormalised) rotations.
      {[&] { AnimateRotation(panel, Quat{90, 0, 0, 0}, 0.1); }, "Canvas/Panel rotation (0, 180, 180) 0.1 0"},
      {[&] { AnimateRotation(panel, Quat{90, 0, 0, -90}, 0.1); }, "Canvas/Panel rotation (270, 0, 0) 0.1 0"},
      {[&] { AnimateScale(panel, {1.3f, 1.3f, 1.3f}, 0.1); }, "Canvas/Panel scale (1.3, 1.3, 1.3) 0.1 0"},
      {[&] { AnimateColor(panel, {1, 0.5f, 0, 1}, 0.25, 1); }, "Canvas/Panel color (1, 0.5, 0, 1) 0.25 1"},
      {[&] { AnimateAlpha(panel, 0.1f, 2); }, "Canvas/Panel alpha 0.1 2 0"},
  };
  for (const Case& c : cases) {
    const std::size_t before = Journaled("tween").size();
    c.start();
    const Lines lines = Journaled("tween");
    ASSERT_EQ(lines.size(), before + 1) << c.line;
    EXPECT_EQ(lines.back(), c.line);
  }
}

TEST_F(TweenJournal, PlayingAndTurningRoundAreStartsRestartsOfTheSameMoveAreNot) {
  AnimateScale(panel, {1.3f, 1.3f, 1.3f}, 0.1).SetFrom(Vec3::One());
  for (int i = 0; i < 3; ++i) AnimateScale(panel, {1.3f, 1.3f, 1.3f}, 0.1);  // the same move while it runs
  VectorTween& tween = *FindVectorTween(panel, TweenKind::Scale);
  tween.Play(TweenDirection::Backwards);  // heads for the from value
  host.Step(5);
  tween.Rewind();
  tween.Play();
  tween.Play();  // already playing that way
  EXPECT_EQ(Journaled("tween"), (Lines{"Canvas/Panel scale (1.3, 1.3, 1.3) 0.1 0", "Canvas/Panel scale (1, 1, 1) 0.1 0",
                                      "Canvas/Panel scale (1.3, 1.3, 1.3) 0.1 0"}));
}

// Code that slides a panel away every frame (while a download runs) restarts
// the same move each time: the delay starts over, so the panel holds still,
// and the journal shows the move once.
TEST_F(TweenJournal, AMoveRestartedEveryFrameHoldsStillUntilItIsLeftToRun) {
  struct Restarter : Component {
    bool on = true;
    void Update() override {
      if (on) AnimatePosition(sceneObject(), {-9, -199, 0}, 0.4, 0.5);
    }
  };
  panel.transform().SetLocalPosition({-9, 152, 0});
  auto& restarter = panel.Add<Restarter>();
  host.Step(30);
  EXPECT_EQ(panel.transform().localPosition(), (Vec3{-9, 152, 0}));
  EXPECT_EQ(Journaled("tween"), (Lines{"Canvas/Panel position (-9, -199, 0) 0.4 0.5"}));

  restarter.on = false;  // the last restart's delay, then its duration
  host.Step(5);
  EXPECT_EQ(panel.transform().localPosition(), (Vec3{-9, 152, 0}));
  host.Step(3);
  EXPECT_NE(panel.transform().localPosition().y, -199);
  host.Step();
  EXPECT_EQ(panel.transform().localPosition(), (Vec3{-9, -199, 0}));

  restarter.on = true;  // a finished move started again is a new start
  host.Step();
  EXPECT_EQ(Journaled("tween").size(), 2u);
}

TEST_F(TweenJournal, ARestartWithAnotherTargetIsJournaled) {
  AnimatePosition(panel, {1000, 243, 0}, 0.4, 0.5);
  host.Step();
  AnimatePosition(panel, {185, 243, 0}, 0.4, 0.5);
  EXPECT_EQ(Journaled("tween"), (Lines{"Canvas/Panel position (1000, 243, 0) 0.4 0.5",
                                      "Canvas/Panel position (185, 243, 0) 0.4 0.5"}));
}

}  // namespace
}  // namespace orvella
