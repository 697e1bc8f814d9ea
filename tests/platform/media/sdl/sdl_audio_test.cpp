#include "platform/media/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/bundle/wav_sound.h"

namespace orvella {
namespace {

constexpr std::size_t kDeviceBuffer = 1024 * 2;  // floats SDL mixes at a time: 1024 stereo frames

// A bundle's sound as the bundle hands it to its clips.
std::shared_ptr<const WavSound> Wav(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                                    const std::vector<std::int64_t>& values) {
  auto wav = std::make_shared<WavSound>(WavSound{rate, channels, bits, {}});
  for (const std::int64_t value : values)
    for (int i = 0; i < bits / 8; ++i) wav->samples.push_back(static_cast<char>(value >> (8 * i)));
  return wav;
}

AudioClip Clip(std::shared_ptr<const WavSound> wav) { return {.name = "bundle.wav", .length = wav->seconds(), .wav = wav}; }

// SDL's disk driver writes what it mixes to a file, a buffer every few
// milliseconds, so a test hears the mix as the device would play it.
class SdlAudioOnDisk : public ::testing::Test {
 protected:
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orvella-sdl-audio-" + std::to_string(getpid()) + ".raw");

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove(file);
  }

  // All that was mixed once the device has written `floats` more than it
  // had; empty when it does not within ten seconds.
  std::vector<float> HeardAfter(std::size_t floats) const {
    const auto wanted = Size() + floats * sizeof(float);
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10); Size() < wanted;) {
      if (std::chrono::steady_clock::now() > until) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the device's own thread writes
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> heard(wanted / sizeof(float));
    in.read(reinterpret_cast<char*>(heard.data()), static_cast<std::streamsize>(heard.size() * sizeof(float)));
    return heard;
  }
  std::uintmax_t Size() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
  }
};

TEST_F(SdlAudioOnDisk, ABundleClipSoundsItsOwnSamplesInEachPcmFormat) {
  struct Case {
    const char* format;
    std::shared_ptr<const WavSound> wav;
    std::vector<float> left, right;  // the first frames as the device plays them
  };
  const Case cases[] = {
      {"8-bit mono (unsigned)", Wav(48000, 1, 8, {192, 64, 255}), {0.5f, -0.5f, 0.9921875f}, {0.5f, -0.5f, 0.9921875f}},
      {"16-bit mono", Wav(48000, 1, 16, {16384, -8192, 4096}), {0.5f, -0.25f, 0.125f}, {0.5f, -0.25f, 0.125f}},
      {"16-bit stereo", Wav(48000, 2, 16, {16384, -16384, 8192, 4096}), {0.5f, 0.25f}, {-0.5f, 0.125f}},
      {"24-bit mono", Wav(48000, 1, 24, {1 << 22, -(1 << 21)}), {0.5f, -0.25f}, {0.5f, -0.25f}},
      {"32-bit mono", Wav(48000, 1, 32, {1 << 30, -(1 << 29)}), {0.5f, -0.25f}, {0.5f, -0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    SdlAudio audio({});
    ASSERT_EQ(audio.driver(), "disk");
    const auto voice = audio.Start(Clip(c.wav), 0);
    const std::vector<float> heard = HeardAfter(3 * kDeviceBuffer);
    ASSERT_FALSE(heard.empty()) << "the device wrote nothing";
    std::size_t at = 0;
    while (at < heard.size() && heard[at] == 0.0f) ++at;  // silence before the voice started
    ASSERT_LT(at + 2 * c.left.size(), heard.size()) << "the clip was never heard";
    for (std::size_t i = 0; i < c.left.size(); ++i) {
      EXPECT_NEAR(heard[at + 2 * i], c.left[i], 1e-6) << "frame " << i;
      EXPECT_NEAR(heard[at + 2 * i + 1], c.right[i], 1e-6) << "frame " << i;
    }
    EXPECT_EQ(heard[at + 2 * c.left.size()], 0.0f) << "the clip ends where its samples do";
  }
}

TEST_F(SdlAudioOnDisk, VoicesMixAndADroppedVoiceFallsSilentAtOnce) {
  SdlAudio audio({});
  // Ten seconds of a steady level each, longer than the test runs.
  const auto quarter = Clip(Wav(48000, 1, 16, std::vector<std::int64_t>(48000 * 10, 8192)));
  const auto half = Clip(Wav(48000, 1, 16, std::vector<std::int64_t>(48000 * 10, 16384)));
  auto first = audio.Start(quarter, 0);
  auto second = audio.Start(half, 0);
  const auto LastBuffer = [&](float level) {
    const std::vector<float> heard = HeardAfter(3 * kDeviceBuffer);
    if (heard.size() < kDeviceBuffer) return ::testing::AssertionFailure() << "the device wrote nothing";
    for (std::size_t i = heard.size() - kDeviceBuffer; i < heard.size(); ++i)
      if (std::abs(heard[i] - level) > 1e-6f)
        return ::testing::AssertionFailure() << "sample " << i << " is " << heard[i] << ", not " << level;
    return ::testing::AssertionSuccess();
  };
  EXPECT_TRUE(LastBuffer(0.75f)) << "both voices sound together";
  first.reset();
  EXPECT_TRUE(LastBuffer(0.5f)) << "only the voice still held sounds";
  second.reset();
  EXPECT_TRUE(LastBuffer(0.0f));
  EXPECT_EQ(audio.voiceCount(), 0);
}

}  // namespace
}  // namespace orvella
