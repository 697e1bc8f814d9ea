/*
 * Plays a one-second clip through an audio source and checks the source's own state against two
 * records the host keeps: the audio journal and the list of clips now sounding. The fixture builds
 * the scene before each test, and the tests then move the clip on by stepping the host frame by
 * frame. The journal is compared whole, so the expected lines also prove which calls left no
 * trace.
 */
#include "platform/media/audio_source.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  testing::TestHost host;  // 30 frames a second
  AudioSource* source = nullptr;

  void SetUp() override {
    host.LoadScene([this](Scene& s) {
      source = &s.CreateObject("fx").Add<AudioSource>();
      source->clip = std::make_shared<AudioClip>(AudioClip{.name = "win", .length = 1});
    });
  }
  std::vector<std::string> Lines() { return host.world().journal().Texts(channel::kAudio); }
};

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndStopRewinds) {
  source->Play();
  // 15 frames at 30 a second are 0.5 s, half of the clip, which is the position kept below.
  host.Step(15);
  source->Pause();
  EXPECT_FALSE(source->playing());
  EXPECT_TRUE(host.audio().sounding().empty());
  EXPECT_NEAR(source->position(), 0.5, 1e-6);

  source->Play();
  EXPECT_EQ(host.audio().sounding(), std::vector<std::string>{"win"});
  source->Play();  // already playing: nothing new
  source->Stop();
  EXPECT_EQ(source->position(), 0);
  source->Stop();  // already stopped and rewound: nothing new
  EXPECT_EQ(Lines(), (std::vector<std::string>{"fx play win", "fx pause win", "fx play win", "fx stop win"}));
}

TEST_F(AudioSourceTest, EndsSilentlyAtTheClipsEndAndPlaysAgainFromTheStart) {
  source->Play();
  // 29 frames are 0.967 s, just short of the end; two more make 1.033 s, clear of any rounding at
  // exactly 1 s.
  host.Step(29);
  EXPECT_TRUE(source->playing());
  host.Step(2);
  EXPECT_FALSE(source->playing());
  EXPECT_TRUE(host.audio().sounding().empty());
  EXPECT_EQ(Lines(), std::vector<std::string>{"fx play win"});
  source->Play();
  EXPECT_TRUE(source->playing());
  EXPECT_EQ(source->position(), 0);
}

TEST_F(AudioSourceTest, WithoutAClipOrWhenDisabledItIsSilent) {
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->playing());
  EXPECT_TRUE(host.audio().sounding().empty());

  source->SetEnabled(true);
  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->playing());
}

TEST_F(AudioSourceTest, MuteIsJournaledAsItChangesAndTheVolumeOnceAFrame) {
  source->SetMute(true);
  source->SetMute(true);  // no change: nothing new
  // 0.25 is exact in binary, so this makes five calls, the last with 0, and that last value alone
  // is journaled.
  for (float v = 1; v >= 0; v -= 0.25f) source->SetVolume(v);
  EXPECT_EQ(Lines(), std::vector<std::string>{"fx mute win"}) << "the volume waits for the frame's end";
  host.Step();
  // Clamped to 0, the volume already journaled, so the next step adds no line.
  source->SetVolume(-3);
  EXPECT_EQ(source->volume(), 0);
  host.Step();
  source->SetVolume(0.5f);
  // Journaled at once, so its line comes before that of the volume set just above, which waits for
  // the step.
  source->SetMute(false);
  host.Step();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"fx mute win", "fx volume 0 win", "fx unmute win", "fx volume 0.5 win"}));
  EXPECT_TRUE(host.audio().sounding().empty()) << "settings alone play nothing";
}

TEST_F(AudioSourceTest, PlayOnStartPlaysOnTheFirstFrame) {
  AudioSource& music = host.world().scene()->CreateObject("music").Add<AudioSource>();
  music.clip = std::make_shared<AudioClip>(AudioClip{.name = "theme", .length = 60});
  music.playOnStart = true;
  host.Step();
  EXPECT_TRUE(music.playing());
  EXPECT_FALSE(source->playing());
}

}  // namespace
}  // namespace orvella
