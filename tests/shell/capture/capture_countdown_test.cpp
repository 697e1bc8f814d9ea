/*
 * Checks how a finished countdown reports its end and how the animation leads up to it. The
 * countdown components look for a holder of the flags, either the camera menu on "ARCamera" or a
 * manager on "PlaneManager", and set the photo or the video flag there. The first tests call the
 * end directly, while the last one lets the animation reach it through time. In both cases the
 * flags are the visible result.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/label.h"
#include "shell/camera_menu/menu_fixed_controller.h"
#include "shell/capture/countdown_animation.h"
#include "shell/capture/set_count_down.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

// What the placement scene's manager shows the countdowns.
class PlacementFlags : public Component, public CaptureCountdowns {};

class CaptureCountdown : public ::testing::Test {
 protected:
  TestHost host{0.1};
  CaptureCountdowns* flags = nullptr;
  SetCountDown* photo = nullptr;
  SetCountDownVideo* video = nullptr;

  // A scene whose countdowns may find `holder` carrying the flags.
  template <class Flags>
  void Build(const char* holder) {
    host.LoadScene([this, holder](Scene& s) {
      // With a null holder the pointer is not reassigned and still refers to the scene before, so
      // it must not be read after such a build.
      if (holder) flags = &s.CreateObject(holder).Add<Flags>();
      photo = &s.CreateObject("countdown").Add<SetCountDown>();
      video = &s.CreateObject("countdownVideo").Add<SetCountDownVideo>();
    });
  }
};

TEST_F(CaptureCountdown, TheCameraMenuOnARCameraOrElseThePlacementManagerHearsTheEnd) {
  Build<MenuFixedController>("ARCamera");
  photo->SetCountDownNow();
  EXPECT_TRUE(flags->countDownDone);
  // The photo countdown must leave the video flag alone, as the two ends start different captures.
  EXPECT_FALSE(flags->countDownVideoDone);
  video->SetCountDownNowVideo();
  EXPECT_TRUE(flags->countDownVideoDone);

  Build<PlacementFlags>("PlaneManager");
  photo->SetCountDownNow();
  video->SetCountDownNowVideo();
  EXPECT_TRUE(flags->countDownDone && flags->countDownVideoDone);
}

TEST_F(CaptureCountdown, WithNeitherMenuTheEndDoesNothing) {
  Build<PlacementFlags>("SomewhereElse");
  photo->SetCountDownNow();
  video->SetCountDownNowVideo();
  EXPECT_FALSE(flags->countDownDone || flags->countDownVideoDone);
  Build<PlacementFlags>(nullptr);
  photo->SetCountDownNow();  // no crash, no flag anywhere
}

TEST_F(CaptureCountdown, TheAnimationCountsThreeSecondsFromEachShowingAndEndsOnce) {
  Label* digits = nullptr;
  SceneObject* countdown = nullptr;
  host.LoadScene([&](Scene& s) {
    flags = &s.CreateObject("PlaneManager").Add<PlacementFlags>();
    countdown = &s.CreateObject("countdown");
    // Made inactive before the components are added, so that the animation cannot begin until the
    // test shows the object.
    countdown->SetActiveFlag(false);
    countdown->Add<SetCountDown>();
    auto& animation = countdown->Add<CountdownAnimation>();
    digits = &countdown->Add<Label>();
    animation.digits = digits;
  });
  host.Step(5);
  EXPECT_FALSE(flags->countDownDone);  // hidden: nothing runs

  countdown->SetActiveFlag(true);
  // No frame has passed since the showing, so the first digit is set by the activation itself.
  EXPECT_EQ(digits->text(), "3");
  host.Advance(1.05);
  EXPECT_EQ(digits->text(), "2");
  countdown->SetActiveFlag(false);  // hidden half way
  host.Advance(5);
  EXPECT_FALSE(flags->countDownDone);

  countdown->SetActiveFlag(true);  // starts over
  // 2.9 s and then 0.1 s reach exactly three seconds after the second showing. The time counted
  // before the hiding adds nothing.
  host.Advance(2.9);
  EXPECT_FALSE(flags->countDownDone);
  host.Advance(0.1);
  EXPECT_TRUE(flags->countDownDone);
  // Cleared by hand, so that a second end within the same showing would be noticed.
  flags->countDownDone = false;
  host.Advance(3);
  EXPECT_FALSE(flags->countDownDone);  // once per showing
}

}  // namespace
}  // namespace orvella::testing
