/*
 * Checks the prize draw in two layers. The first is plain arithmetic: a drawn number is doubled
 * with 32-bit wrapping and wins if the result is above 1, and the clock-seeded generator must feed
 * that rule evenly. The second calls the effects object directly with a fixed draw and a
 * presenter, then reads the outcome from flags, the log and the journal.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/particle_system.h"
#include "platform/engine/scene.h"
#include "platform/media/audio_source.h"
#include "presenters/pack3d/cloud_reco_trackable_3d_pack_event_handler.h"
#include "presenters/pack3d/fx_manager.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using Box3D::ClockSeededDraw;
using Box3D::DoubledWrapping;
using Box3D::FXManager;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

TEST(PrizeDraw, DoublingWrapsSoOnlyTheLowerHalfAboveZeroWins) {
  struct Case {
    std::int32_t r;
    std::int32_t doubled;
    bool wins;
  };
  // Wins run from 1 to 2^30 - 1. At 2^30 the double is 2^31, which wraps to the lowest int32. The
  // largest draw, 2^31 - 2, doubles to 2^32 - 4 and wraps to -4.
  const Case cases[] = {
      {0, 0, false},
      {1, 2, true},
      {(1 << 30) - 1, kInt32Max - 1, true},
      {1 << 30, kInt32Min, false},
      {(1 << 30) + 1, kInt32Min + 2, false},
      {kInt32Max - 1, -4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    // Ordinary signed multiplication would be undefined on overflow in C++, so the wrapped values
    // are pinned down here.
    EXPECT_EQ(DoubledWrapping(c.r), c.doubled);
    // A doubled number is even, so above 1 means the same as positive.
    EXPECT_EQ(DoubledWrapping(c.r) > 1, c.wins);
  }
}

TEST(PrizeDraw, ClockSeededDrawsStayInRangeAndWinAboutHalfTheTime) {
  // Drawn back to back, far faster than the clock ticks: a generator seeded
  // from the clock alone would repeat itself here.
  ClockSeededDraw draw;
  constexpr int kDraws = 100000;
  int wins = 0;
  // Each starts at the opposite end of the range, so the first draw in range replaces both.
  std::int32_t lowest = kInt32Max, highest = 0;
  for (int i = 0; i < kDraws; ++i) {
    const std::int32_t r = draw();
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
    if (DoubledWrapping(r) > 1) ++wins;
  }
  EXPECT_GE(lowest, 0);
  // The top value itself is excluded, so the highest possible draw is the last case of the table
  // above.
  EXPECT_LT(highest, kInt32Max);
  // Half of 100,000 give or take 1,000: over six standard deviations.
  EXPECT_NEAR(wins, kDraws / 2, 1000);
}

// The effects object of a pack: two particle systems (one inside the other)
// and the two sounds, beside a presenter that never starts.
class PackEffects : public ::testing::Test {
 protected:
  testing::TestHost host;
  CloudRecoTrackable3DPackEventHandler* presenter = nullptr;
  FXManager* fx = nullptr;
  ParticleSystem* confetti = nullptr;
  ParticleSystem* sparkles = nullptr;

  void SetUp() override {
    host.LoadScene([this](Scene& scene) {
      SceneObject& templ = scene.CreateObject("PackTemplate");
      // Added disabled, so it does not start and needs just the two objects wired up below.
      presenter = &templ.AddDisabled<CloudRecoTrackable3DPackEventHandler>();
      presenter->myWWWButton = &scene.CreateObject("WWWButton");
      // The button starts hidden and the countdown shown, the reverse of what a win and a loss
      // leave behind, so a change can be seen.
      presenter->myWWWButton->SetActiveFlag(false);
      presenter->myMessageStartInteration = &scene.CreateObject("CountDown");

      // The inner call creates the pack first and gives the journal its PackTemplate/Pack/Effects
      // paths.
      SceneObject& effects = scene.CreateObject("Effects", &scene.CreateObject("Pack", &templ));
      fx = &effects.Add<FXManager>();
      SceneObject& burst = scene.CreateObject("Confetti", &effects);
      confetti = &burst.Add<ParticleSystem>();
      // Hangs below the confetti, so playing and stopping must reach nested systems as well as
      // direct children.
      sparkles = &scene.CreateObject("Sparkles", &burst).Add<ParticleSystem>();
      fx->audioWinning = &Sound(scene, effects, "Win", "win.wav");
      fx->audioLose = &Sound(scene, effects, "Lose", "lose.wav");
    });
  }

  static AudioSource& Sound(Scene& scene, SceneObject& parent, const char* name, const char* clip) {
    AudioSource& sound = scene.CreateObject(name, &parent).Add<AudioSource>();
    sound.clip = std::make_shared<const AudioClip>(AudioClip{clip, 3});
    return sound;
  }

  void Draw(std::int32_t r) {
    // Replaces the generator before the call, because PlayParticleSystem draws as it runs.
    fx->shared().draw = [r] { return r; };
    fx->PlayParticleSystem(*presenter);
  }
  bool Logged(const std::string& line) { return host.world().log().Contains(line); }
  std::vector<std::string> Journal(const std::string& channel) { return host.world().journal().Texts(channel); }
};

TEST_F(PackEffects, AWinPlaysTheEffectsAndTheWinningSoundAndShowsTheWebButton) {
  Draw(1);

  EXPECT_TRUE(Logged("NUMERO USCITO: 2"));
  EXPECT_TRUE(confetti->playing());
  EXPECT_TRUE(sparkles->playing());
  EXPECT_TRUE(fx->audioWinning->playing());
  EXPECT_FALSE(fx->audioLose->playing());
  EXPECT_TRUE(presenter->myWWWButton->activeFlag());
  EXPECT_TRUE(fx->shared().hasWin);
  // This line belongs to a loss; a win leaves the countdown running.
  EXPECT_FALSE(Logged("EHI STOP TIMERSSSSSS****"));
}

TEST_F(PackEffects, ALossStopsTheCountdownAndPlaysTheLosingSound) {
  // Set beforehand, so the false at the end shows that a loss clears it.
  fx->shared().hasWin = true;  // from an earlier pack
  // Loses through wrapping: 2^30 doubled becomes -2147483648, not above 1.
  Draw(1 << 30);

  EXPECT_TRUE(Logged("NUMERO USCITO: " + std::to_string(kInt32Min)));
  EXPECT_TRUE(Logged("EHI STOP TIMERSSSSSS****"));
  EXPECT_TRUE(Logged("HAI PERSOOOOSOSOSOOSOOO*******"));
  EXPECT_FALSE(presenter->myMessageStartInteration->activeFlag());
  EXPECT_TRUE(fx->audioLose->playing());
  EXPECT_FALSE(fx->audioWinning->playing());
  EXPECT_FALSE(confetti->playing());
  EXPECT_FALSE(presenter->myWWWButton->activeFlag());
  EXPECT_FALSE(fx->shared().hasWin);
}

TEST_F(PackEffects, ResetStopsWhatAWinStarted) {
  Draw(1);
  fx->ResetParticleSystem();

  EXPECT_FALSE(confetti->playing());
  EXPECT_FALSE(sparkles->playing());
  EXPECT_FALSE(fx->audioWinning->playing());
  // Compares the complete list: parent before child, one play and one stop each, and no further
  // entries.
  EXPECT_EQ(Journal("particles"), (std::vector<std::string>{
                                      "PackTemplate/Pack/Effects/Confetti play",
                                      "PackTemplate/Pack/Effects/Confetti/Sparkles play",
                                      "PackTemplate/Pack/Effects/Confetti stop",
                                      "PackTemplate/Pack/Effects/Confetti/Sparkles stop",
                                  }));
}

TEST_F(PackEffects, AnEffectsObjectWithoutSoundsStillDraws) {
  // With both sounds missing, the win, the reset and the loss below each have to pass over a null
  // source.
  fx->audioWinning = fx->audioLose = nullptr;
  Draw(1);
  fx->ResetParticleSystem();
  Draw(0);

  EXPECT_TRUE(Logged("NUMERO USCITO: 0"));
  EXPECT_TRUE(Journal("audio").empty());
}

}  // namespace
}  // namespace orvella
