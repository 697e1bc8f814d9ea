// The class-wide busy indicator and on-screen notice.
#include "shell/onboarding/loading_progress.h"

#include <gtest/gtest.h>

#include "platform/engine/activity_indicator.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/label.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

class LoadingProgressTest : public ::testing::Test {
 protected:
  LoadingProgressTest() {
    host.LoadScene([this](Scene& s) { progress = &s.CreateObject("Loading").Add<LoadingProgress>(); });
  }

  World& world() { return host.world(); }
  LoadingProgress::Shared& state() { return LoadingProgress::State(world()); }
  // Looked up under the first component's object on each call. It may be null, hence the assertion
  // before its first use.
  SceneObject* notice() { return progress->sceneObject().FindChild("notice"); }

  TestHost host;
  LoadingProgress* progress = nullptr;
};

TEST_F(LoadingProgressTest, LoadingTurnsTheLargeInvertedIndicatorOnAndLogsTheProgressEveryFrame) {
  host.Step();
  EXPECT_TRUE(world().log().Contains("PROGRESS: 0"));
  const TaskId task = progress->StartTask(LoadingProgress::Loading(world(), 0.4f));
  EXPECT_TRUE(ActivityIndicator::Of(world()).spinning());
  // The whole list is compared, so a second start would fail here as well.
  EXPECT_EQ(world().journal().Texts("indicator"), std::vector<std::string>{"start large inverted"});
  EXPECT_TRUE(world().tasks().IsRunning(task)) << "it ends on a zero-second wait";
  // The zero-second wait keeps the task alive after StartTask returns; two frames are enough to
  // see it end.
  host.Step(2);
  EXPECT_FALSE(world().tasks().IsRunning(task));
  EXPECT_TRUE(ActivityIndicator::Of(world()).spinning()) << "the indicator stays on";
  EXPECT_EQ(world().log().Lines().back(), "PROGRESS: 0.4");
}

TEST_F(LoadingProgressTest, TheNoticeShowsItsTextUntilItsTimeIsUp) {
  LoadingProgress::ShowMessage(world(), "Scarico i contenuti", 2);
  host.Step();
  ASSERT_NE(notice(), nullptr);
  EXPECT_TRUE(notice()->activeFlag());
  EXPECT_EQ(notice()->ComponentOf<Label>()->text(), "Scarico i contenuti");
  EXPECT_EQ(notice()->transform().position(), (Vec3{40, -40, 0}));
  // One frame plus 1.9 s is still short of the 2 seconds asked for. The further 0.2 s takes the
  // total past 2.1 s, by which time both the shared flag and the object must be off.
  host.Advance(1.9);
  EXPECT_TRUE(notice()->activeFlag());
  host.Advance(0.2);
  EXPECT_FALSE(state().displayMessage);
  EXPECT_FALSE(notice()->activeFlag());
}

TEST_F(LoadingProgressTest, TheNewestComponentIsTheInstanceAndWithoutOneTheNoticeStaysUntilHidden) {
  EXPECT_EQ(state().instance, progress);
  LoadingProgress& second = world().scene()->CreateObject("Second").Add<LoadingProgress>();
  EXPECT_EQ(state().instance, &second);
  // The first component is still in the scene, yet the instance becomes null and does not fall
  // back to it.
  second.sceneObject().Remove(second);
  host.Step();
  EXPECT_EQ(state().instance, nullptr) << "a gone instance is not kept";

  LoadingProgress::ShowMessage(world(), "Attendere", 1);
  // Three seconds is well past the one asked for, so the flag can only still be set because
  // nothing counted the time down. The notice checked next belongs to the first component, which
  // is not the instance.
  host.Advance(3);
  EXPECT_TRUE(state().displayMessage) << "no instance to hide it";
  EXPECT_TRUE(notice()->activeFlag()) << "every component draws the notice";
  LoadingProgress::HideMessage(world());
  host.Step();
  EXPECT_FALSE(notice()->activeFlag());
}

}  // namespace
}  // namespace orvella::testing
