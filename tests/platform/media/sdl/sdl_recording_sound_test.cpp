// A recording's sound track holds what the SDL output plays: the recorder's
// sound input listens to the output's mix, and the MP4 it makes is decoded
// back with FFmpeg. The world steps a frame each time the device (SDL's
// disk driver) has played one, as a window in step with its sound would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/bundle/wav_sound.h"
#include "platform/engine/scene.h"
#include "platform/media/ffmpeg/ffmpeg_recorder.h"
#include "platform/media/ffmpeg/sound_decoder.h"
#include "platform/media/mp4_recorder.h"
#include "platform/media/recording_inputs.h"
#include "platform/media/sdl/sdl_audio.h"
#include "platform/media/sound_feed.h"
#include "tests/platform/media/sdl/sdl_disk_output.h"
#include "tests/platform/media/sdl/sound_measures.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using testing::LeftHz;
using testing::Loudness;

constexpr int kFps = 30;
constexpr std::size_t kFrameFloats = SoundFeed::kRate / kFps * SoundFeed::kChannels;
constexpr double kToneHz = 440;
const RecordingFormat kFormat{.width = 96, .height = 160, .frameRate = kFps, .videoBitRate = 200'000,
                              .keyFrameInterval = 3, .audioSampleRate = SoundFeed::kRate,
                              .audioChannels = SoundFeed::kChannels};

// A bundle's clip: five seconds of a tone of level 0.5, longer than a test
// records.
AudioClip Tone() {
  auto wav = std::make_shared<WavSound>(WavSound{SoundFeed::kRate, 1, 16, {}});
  for (int i = 0; i < SoundFeed::kRate * 5; ++i) {
    const auto value = static_cast<std::int16_t>(
        std::lround(16384 * std::sin(2 * std::numbers::pi * kToneHz * i / SoundFeed::kRate)));
    wav->samples.append({static_cast<char>(value & 0xff), static_cast<char>(value >> 8)});
  }
  return {.name = "tone.wav", .length = wav->seconds(), .wav = wav};
}

// The file's sound track as the sound feed's samples, placed by their time.
std::vector<float> SoundTrack(const std::string& file) {
  SoundDecoder decoder(file);
  std::vector<float> track;
  while (const auto samples = decoder.DecodeNext()) {
    const auto at = static_cast<std::size_t>(std::max(0l, std::lround(samples->time * SoundFeed::kRate))) *
                    SoundFeed::kChannels;
    track.resize(std::max(track.size(), at + samples->values.size()));
    std::ranges::copy(samples->values, track.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return track;
}

std::size_t At(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * SoundFeed::kRate)) * SoundFeed::kChannels;
}

class SdlRecordingSoundTest : public testing::SdlAudioOnDisk {
 protected:
  std::optional<SdlAudio> audio;
  FfmpegRecorder recorder;
  std::optional<testing::TestHost> host;

  void SetUp() override {
    SdlAudioOnDisk::SetUp();
    audio.emplace(std::filesystem::path());
    ASSERT_EQ(audio->driver(), "disk");
    host.emplace(1.0 / kFps);
    host->world().SetService<AudioBackend>(&*audio);
    host->world().SetService<RecorderBackend>(&recorder);
    host->LoadScene([](Scene&) {});
  }
  void TearDown() override {
    host.reset();
    audio.reset();
    SdlAudioOnDisk::TearDown();
  }

  // Records `frames` frames, each once the device has played a frame's
  // worth more, calling `before` with the frame's number first; the file's
  // sound track.
  std::vector<float> Record(int frames, const std::function<void(int frame)>& before) {
    std::string file;
    Mp4Recorder& mp4 = Mp4Recorder::Create(*host->world().scene(), kFormat, [&](const std::string& path) {
      file = path;
    });
    const RecordingClock clock(host->world());
    RecordingCameraInput& picture = RecordingCameraInput::Attach(mp4, clock);
    RecordingAudioInput& sound = RecordingAudioInput::Attach(mp4, clock);
    for (int i = 0; i < frames; ++i) {
      before(i);
      EXPECT_TRUE(PlayedMore(kFrameFloats)) << "the device stopped writing";
      host->Step();
    }
    sound.Dispose();
    picture.Dispose();
    mp4.Dispose();
    if (!host->RunUntil([&] { return !file.empty(); })) return {};
    return SoundTrack(file);
  }
};

TEST_F(SdlRecordingSoundTest, ARecordingHoldsTheToneTheOutputPlayedWhileItPlayed) {
  const AudioClip tone = Tone();
  std::unique_ptr<AudioVoice> voice;
  // Silence, the tone from 0.5 s to 1 s of the recording, silence again.
  const std::vector<float> track = Record(45, [&](int frame) {
    if (frame == 15) voice = audio->Start(tone, 0);
    if (frame == 30) voice.reset();
  });
  ASSERT_GE(track.size(), At(1.45)) << "the sound track is short";
  EXPECT_LT(Loudness(track, At(0.05), At(0.4)), 0.01) << "silence before the tone";
  EXPECT_GT(Loudness(track, At(0.6), At(0.9)), 0.3) << "the tone's level is 0.5";
  EXPECT_NEAR(LeftHz(track, At(0.6), At(0.9)), kToneHz, 0.05 * kToneHz);
  EXPECT_LT(Loudness(track, At(1.1), At(1.45)), 0.01) << "silence after the tone";
  // It begins and ends within a frame and the device's buffer of its time.
  const auto Starts = [&](double seconds) { return Loudness(track, At(seconds - 0.01), At(seconds + 0.01)) > 0.1; };
  const double slack = 1.0 / kFps + 1024.0 / SoundFeed::kRate;
  EXPECT_FALSE(Starts(0.5 - slack - 0.01));
  EXPECT_TRUE(Starts(0.5 + slack + 0.01));
  EXPECT_TRUE(Starts(1.0 - slack - 0.01));
  EXPECT_FALSE(Starts(1.0 + slack + 0.01));
}

TEST_F(SdlRecordingSoundTest, ARecordingWithNothingPlayingIsSilent) {
  const std::vector<float> track = Record(30, [](int) {});
  ASSERT_GE(track.size(), At(0.95)) << "the sound track is short";
  EXPECT_LT(*std::ranges::max_element(track, {}, [](float s) { return std::abs(s); }), 1e-3f);
}

}  // namespace
}  // namespace orvella
