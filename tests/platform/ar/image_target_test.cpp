/*
 * Checks the tracking states of an image target: who is told of a change, and how long ago the
 * target was lost. A listener hears the current state as both old and new when it is added, then
 * one pair for each real change until it is removed. The time since the loss runs on the world's
 * scaled clock, starts at a change from found to not found, and is zero while the target is found.
 */
#include <gtest/gtest.h>

#include "tests/platform/ar/ar_test_scene.h"

namespace orvella {
namespace {

using S = TrackingState;
using Heard = std::vector<std::pair<S, S>>;

class ImageTargetStates : public ArScene {
 protected:
  void SetUp() override {
    Load();
    host.Step();
  }
  ImageTarget& target() { return targetOf(videoTemplate); }
};

TEST(TrackingStates, FoundMeansDetectedTrackedOrExtendedTracked) {
  EXPECT_FALSE(IsFound(S::NoPose));
  EXPECT_FALSE(IsFound(S::Limited));
  EXPECT_TRUE(IsFound(S::Detected));
  EXPECT_TRUE(IsFound(S::Tracked));
  EXPECT_TRUE(IsFound(S::ExtendedTracked));
  // Pins the number behind the state, so that reordering the enum does not go unnoticed.
  EXPECT_EQ(static_cast<int>(S::ExtendedTracked), 4);
}

TEST_F(ImageTargetStates, RegistrationReportsTheCurrentStateAtOnce) {
  StateLog first;
  target().AddStateListener(first);
  EXPECT_EQ(first.heard, (Heard{{S::NoPose, S::NoPose}}));

  target().SetState(S::Tracked);
  StateLog late;
  target().AddStateListener(late);
  EXPECT_EQ(late.heard, (Heard{{S::Tracked, S::Tracked}}));

  // Registering again reports again, but later changes are heard once.
  target().AddStateListener(late);
  target().SetState(S::Limited);
  EXPECT_EQ(late.heard, (Heard{{S::Tracked, S::Tracked}, {S::Tracked, S::Tracked}, {S::Tracked, S::Limited}}));
  EXPECT_EQ(first.heard, (Heard{{S::NoPose, S::NoPose}, {S::NoPose, S::Tracked}, {S::Tracked, S::Limited}}));
}

TEST_F(ImageTargetStates, ListenersHearChangesOnlyUntilRemoved) {
  StateLog log;
  target().AddStateListener(log);
  target().SetState(S::Detected);
  // Setting the same state again is no change and adds nothing to the log.
  target().SetState(S::Detected);
  target().RemoveStateListener(log);
  target().SetState(S::NoPose);
  EXPECT_EQ(log.heard, (Heard{{S::NoPose, S::NoPose}, {S::NoPose, S::Detected}}));
}

TEST_F(ImageTargetStates, AListenerRemovedDuringAChangeIsNotToldOfIt) {
  StateLog second;
  struct Remover : TrackingStateListener {
    ImageTarget* target = nullptr;
    TrackingStateListener* other = nullptr;
    void OnTrackingStateChanged(TrackingState, TrackingState current) override {
      // Runs while the target is still telling its listeners, so the telling must cope with a list
      // that shrinks under it. The report on being added carries NoPose and does not trigger the
      // removal.
      if (current == TrackingState::Tracked) target->RemoveStateListener(*other);
    }
  } remover;
  remover.target = &target();
  remover.other = &second;
  // The remover has to be added first, so that its turn comes before the listener it removes.
  target().AddStateListener(remover);
  target().AddStateListener(second);
  target().SetState(S::Tracked);
  EXPECT_EQ(second.heard, (Heard{{S::NoPose, S::NoPose}}));
}

TEST_F(ImageTargetStates, SecondsSinceLostCountFromTheLastLossOrReset) {
  // A target that was never found does not count as lost, although it has no pose.
  EXPECT_FALSE(target().lostTracking());
  EXPECT_EQ(target().secondsSinceLost(), 0.0);

  target().SetState(S::Tracked);
  host.Advance(1);
  EXPECT_FALSE(target().lostTracking());
  EXPECT_EQ(target().secondsSinceLost(), 0.0);

  target().SetState(S::Limited);
  host.Advance(2);
  EXPECT_TRUE(target().lostTracking());
  EXPECT_NEAR(target().secondsSinceLost(), 2.0, 0.05);

  target().ResetSecondsSinceLost();
  host.Advance(0.5);
  EXPECT_NEAR(target().secondsSinceLost(), 0.5, 0.05);

  // Losing more (limited to no pose) counts from that change.
  host.Advance(1);
  // By now 0.5 + 1 = 1.5 seconds have run since the reset, and this change sets them back to zero.
  target().SetState(S::NoPose);
  EXPECT_NEAR(target().secondsSinceLost(), 0.0, 1e-9);

  target().SetState(S::ExtendedTracked);
  EXPECT_FALSE(target().lostTracking());
  EXPECT_EQ(target().secondsSinceLost(), 0.0);
}

TEST_F(ImageTargetStates, SecondsSinceLostFollowScaledTime) {
  // The target must be found once before it can be lost. After that, 2 seconds at half speed count
  // as 1.
  target().SetState(S::Detected);
  target().SetState(S::NoPose);
  host.world().SetTimeScale(0.5);
  host.Advance(2);
  EXPECT_NEAR(target().secondsSinceLost(), 1.0, 0.05);
}

}  // namespace
}  // namespace orvella
