// A playing clip's sound through SDL, heard on SDL's disk driver: the video
// backend's feed joins the mix where the program joins the two backends.
// The world steps a frame each time the device has played one, as a window
// in step with its sound would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/ffmpeg/ffmpeg_video.h"
#include "platform/media/sdl/sdl_audio.h"
#include "platform/media/sound_feed.h"
#include "platform/media/video_player.h"
#include "tests/platform/media/ffmpeg/numbered_clip.h"
#include "tests/platform/media/sdl/sdl_disk_output.h"
#include "tests/platform/media/sdl/sound_measures.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using testing::kDeviceBuffer;
using testing::LeftHz;
using testing::Loudness;

constexpr double kFrame = 1.0 / 30;
constexpr std::size_t kFrameFloats = SoundFeed::kRate / 30 * SoundFeed::kChannels;

class SdlVideoSoundTest : public testing::SdlAudioOnDisk {
 protected:
  std::optional<SdlAudio> audio;
  std::optional<FfmpegVideo> video;
  std::optional<testing::TestHost> host;
  VideoPlayer* player = nullptr;

  void SetUp() override {
    SdlAudioOnDisk::SetUp();
    audio.emplace(std::filesystem::path());
    ASSERT_EQ(audio->driver(), "disk");
    video.emplace();
    video->PlaySoundThrough(&*audio);
    host.emplace(kFrame);
    host->world().SetService<VideoBackend>(&*video);
    host->world().AddFrameHook(FramePhase::Tweens, [this] {
      testing::WaitWithinLimit([this](double limit) { return video->WaitUntilSettled(limit); }, "the decoder");
    });
    host->LoadScene([this](Scene& s) { player = &s.CreateObject("Player").Add<VideoPlayer>(); });
  }
  void TearDown() override {
    host.reset();  // its players' clips first, then the backends
    video.reset();
    audio.reset();
    SdlAudioOnDisk::TearDown();
  }

  std::string Clip(const testing::ClipSound& sound) {
    const auto file = host->storage() / "clip.mp4";
    testing::WriteNumberedClip(file, 3, 30, sound);
    return file.string();
  }

  // `frames` frames, each once the device has played a frame's worth more.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      ASSERT_TRUE(PlayedMore(kFrameFloats)) << "the device stopped writing";
      host->Step();
    }
  }
};

TEST_F(SdlVideoSoundTest, AClipsToneIsHeardWhileItPlaysAndPausingSilencesIt) {
  player->SetUrl(Clip(testing::ToneEachSecond));
  player->Play();
  Play(12);  // 0.4 s: inside the clip's first tone
  std::vector<float> heard = Heard(written());
  std::size_t start = 0;
  while (start < heard.size() && heard[start] == 0.0f) ++start;
  ASSERT_LT(start + kFrameFloats * 6, heard.size()) << "the clip was never heard";
  EXPECT_NEAR(LeftHz(heard, start, start + kFrameFloats * 6), testing::kToneHz, 0.05 * testing::kToneHz);
  EXPECT_GT(Loudness(heard, start), 0.15);

  player->Pause();
  const std::size_t paused = written() + kDeviceBuffer;  // a buffer may have been mixed already
  ASSERT_TRUE(WrittenUpTo(paused + 3 * kDeviceBuffer));
  EXPECT_EQ(Loudness(Heard(paused + 3 * kDeviceBuffer), paused), 0) << "a held clip is silent";

  player->Play();  // on from 0.4 s, still inside the tone
  const std::size_t resumed = written() + kDeviceBuffer;
  Play(2);
  ASSERT_TRUE(WrittenUpTo(resumed + 2 * kDeviceBuffer));
  heard = Heard(resumed + 2 * kDeviceBuffer);
  EXPECT_GT(Loudness(heard, resumed), 0.15) << "the tone goes on where it was held";
  EXPECT_EQ(audio->voiceCount(), 1);
}

TEST_F(SdlVideoSoundTest, AClipWithoutSoundPlaysSilent) {
  player->SetUrl(Clip(nullptr));
  player->Play();
  const std::size_t from = written();
  Play(20);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_GT(player->time(), 0.5);
  EXPECT_EQ(Loudness(Heard(written()), from), 0);
  EXPECT_EQ(audio->voiceCount(), 0);
}

}  // namespace
}  // namespace orvella
