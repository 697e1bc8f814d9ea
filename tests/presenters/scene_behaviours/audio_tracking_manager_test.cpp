// A sound that plays while its image is seen and pauses while it is not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ar/image_target.h"
#include "platform/media/audio_source.h"
#include "presenters/scene_behaviours/audio_tracking_manager.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

// Holds one image target and one managed sound. Tests change the target's state by hand and
// compare what the audio journal recorded. Tracked, ExtendedTracked and Detected count as found;
// Limited and NoPose count as lost.
class SoundOnTarget : public ::testing::Test {
 protected:
  // The target on the template, the sound on a model below it (as a bundle
  // places it) or on the template itself.
  void Build(bool onTemplate, TrackingState seen = TrackingState::NoPose) {
    host.LoadScene([&](Scene& s) {
      SceneObject& templ = s.CreateObject("Template");
      target = &templ.Add<ImageTarget>();
      // Set before the manager exists, so a target that is already found gives it no change to
      // react to.
      target->SetState(seen);
      // Two levels below the template, the manager has to look up through its parents to find the
      // target.
      SceneObject& holder = onTemplate ? templ : s.CreateObject("Horn", &s.CreateObject("Model", &templ));
      source = &holder.Add<AudioSource>();
      source->clip = std::make_shared<const AudioClip>(AudioClip{"horn.wav", 10});
      holder.Add<AudioTrackingManager>();
    });
    // The manager starts in this frame, so later state changes reach it.
    host.Step();
  }
  std::vector<std::string> Heard() { return host.world().journal().Texts(channel::kAudio); }

  testing::TestHost host;
  ImageTarget* target = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(SoundOnTarget, PlaysWhileFoundAndPausesWhenLostGoingOnWhereItWas) {
  Build(false);
  EXPECT_TRUE(Heard().empty()) << "not seen yet";

  target->SetState(TrackingState::Tracked);
  host.Advance(2);
  EXPECT_TRUE(source->playing());
  target->SetState(TrackingState::ExtendedTracked);  // still found: plays on
  target->SetState(TrackingState::Limited);
  EXPECT_FALSE(source->playing());
  const double pausedAt = source->position();
  // Two seconds were played; the slack allows for whole frames.
  EXPECT_GT(pausedAt, 1.9);
  // A second passes while paused, so an equal position afterwards shows that the sound stood
  // still.
  host.Advance(1);
  target->SetState(TrackingState::Detected);
  EXPECT_TRUE(source->playing());
  EXPECT_NEAR(source->position(), pausedAt, 1e-9) << "resumes, not from the start";
  target->SetState(TrackingState::NoPose);

  const std::string horn = "Template/Model/Horn ";
  // Four entries for five state changes: going from Tracked to ExtendedTracked adds none.
  EXPECT_EQ(Heard(), (std::vector<std::string>{horn + "play horn.wav", horn + "pause horn.wav", horn + "play horn.wav",
                                                horn + "pause horn.wav"}));
}

TEST_F(SoundOnTarget, ATargetAlreadyFoundWhenItStartsPlaysAtOnceAndAnEndedManagerHearsNoMore) {
  Build(true, TrackingState::Tracked);
  EXPECT_TRUE(source->playing());

  auto* manager = source->sceneObject().ComponentOf<AudioTrackingManager>();
  source->sceneObject().Remove(*manager);
  host.Step();
  // This would have paused the sound while the manager was still there.
  target->SetState(TrackingState::NoPose);
  EXPECT_TRUE(source->playing()) << "no one pauses it now";
}

}  // namespace
}  // namespace orvella
