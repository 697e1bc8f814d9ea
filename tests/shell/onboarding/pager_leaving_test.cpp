// Leaving the pager: skip and enter with the music faded out, the waiting
// panel and its wait, and the choice not to see the pager again.
#include <gtest/gtest.h>

#include "tests/shell/onboarding/pager_scene.h"

namespace orvella::testing {
namespace {

using PagerLeaving = PagerScene;

TEST_F(PagerLeaving, SkipAndEnterSilenceTheMusicAtOnceAndLoadMainTwoSecondsLater) {
  for (const char* button : {"skip", "accedi"}) {
    SCOPED_TRACE(button);
    Start();
    EXPECT_FALSE(WaitingShown());
    ASSERT_TRUE(music->playing());
    // Taken before the click, so the difference below covers the whole wait. At 1.9 s Main must
    // not have loaded; the 0.2 s then allowed reaches 2.1 s, and the tolerance of 0.04 s is just
    // over one frame at 30 a second.
    const double pressed = world().time().time;
    Click(button);
    EXPECT_EQ(music->volume(), 0) << "faded out within the frame";
    EXPECT_TRUE(WaitingShown());
    host.Advance(1.9);
    EXPECT_FALSE(MainLoaded());
    const double loaded = host.TimeWhen([this] { return MainLoaded(); }, 0.2);
    EXPECT_NEAR(loaded - pressed, 2, 0.04);
  }
}

TEST_F(PagerLeaving, TheFadeEndsWithinTheFrameEvenWhenTheFrameTakesNoTime) {
  struct Case {
    AudioFade fade;
    double timeScale;
    float ends;
  };
  for (const Case& c : {Case{AudioFade::Out, 1, 0}, Case{AudioFade::In, 1, 1}, Case{AudioFade::Out, 0, 0},
                        Case{AudioFade::In, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << (c.fade == AudioFade::Out ? "out" : "in") << ", time scale " << c.timeScale);
    // The case before may have left the scale at 0, and the pager's first frame should run at
    // normal speed.
    world().SetTimeScale(1);
    Start();
    // Halfway, so that a fade in either direction has to move the volume.
    music->SetVolume(0.5f);
    world().SetTimeScale(c.timeScale);
    // Runs a frame under the new scale before the fade is asked for; at scale 0 that frame takes
    // no time.
    host.Step();
    pager->FadeAudio(25, c.fade);
    EXPECT_EQ(music->volume(), c.ends);
  }
  world().SetTimeScale(1);
  pager->FadeAudio(0, AudioFade::In);
  EXPECT_EQ(music->volume(), 1) << "no timer: straight to the end";
}

TEST_F(PagerLeaving, OnlyTheHidePreferenceTrueSkipsThePagerOnItsFirstFrame) {
  struct Case {
    const char* value;
    bool skipped;
  };
  for (const Case& c : {Case{"TRUE", true}, Case{"FALSE", false}, Case{"", false}, Case{"yes", false}}) {
    SCOPED_TRACE(c.value);
    world().prefs().Write("DUVESSAHIDEPC", c.value);
    Start();
    EXPECT_EQ(MainLoaded(), c.skipped);
    // Once Main has been loaded the pager's toggle cannot be counted on, and Object dereferences
    // whatever Find returns.
    if (!c.skipped) {
      EXPECT_FALSE(Object("hidePageControl").ComponentOf<Toggle>()->isOn());
    }
  }
}

TEST_F(PagerLeaving, TheHomeLaunchersChoiceDoesNotHideThePager) {
  world().prefs().Write("ORVELLAHIDEPC", "TRUE");
  Start();
  // Two more frames show that the other key is not acted on late either.
  host.Step(2);
  EXPECT_FALSE(MainLoaded());
}

TEST_F(PagerLeaving, TheHideToggleWritesItsStateOnEachTap) {
  Start();
  // The object has both a Toggle and a Button; the fixture's Click would address the Button alone.
  PointerInput input(world());
  SceneObject& hide = Object("hidePageControl");
  ASSERT_TRUE(input.Tap(hide));
  EXPECT_EQ(Pref("DUVESSAHIDEPC"), "TRUE");
  ASSERT_TRUE(input.Tap(hide));
  EXPECT_EQ(Pref("DUVESSAHIDEPC"), "FALSE");
  EXPECT_FALSE(MainLoaded()) << "the choice counts from the next start";

  // The next start shows the toggle on as it leaves.
  world().prefs().Write("DUVESSAHIDEPC", "TRUE");
  // Load runs no frame, so the listener is in place before the pager's first one. The toggle's
  // change has to be caught as it happens, because the same frame leaves for Main.
  Load();
  bool toggleOn = false;
  Object("hidePageControl").ComponentOf<Toggle>()->changeListeners().Add([&toggleOn](bool on) { toggleOn = on; });
  host.Step();
  EXPECT_TRUE(toggleOn);
  EXPECT_TRUE(MainLoaded());
}

}  // namespace
}  // namespace orvella::testing
