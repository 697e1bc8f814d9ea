/*
 * Plays hand-built PCM clips through the SDL output and checks the floats that SDL's disk driver
 * writes to a file. Each test starts voices, waits until the device has written some buffers more,
 * then compares the interleaved stereo samples with the levels worked out from the clip's
 * integers. A voice sounds only while its handle is held, so the tests keep or reset the handles
 * to steer the mix.
 */
#include "platform/media/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/bundle/wav_sound.h"
#include "tests/platform/media/sdl/sdl_disk_output.h"

namespace orvella {
namespace {

// A bundle's sound as the bundle hands it to its clips.
std::shared_ptr<const WavSound> Wav(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                                    const std::vector<std::int64_t>& values) {
  auto wav = std::make_shared<WavSound>(WavSound{rate, channels, bits, {}});
  // Bytes go in lowest first, as WAV data stores them: 16384 in 16 bits (0x4000) becomes 00, then
  // 40. Stereo values are given interleaved, left before right.
  for (const std::int64_t value : values)
    for (int i = 0; i < bits / 8; ++i) wav->samples.push_back(static_cast<char>(value >> (8 * i)));
  return wav;
}

AudioClip Clip(std::shared_ptr<const WavSound> wav) { return {.name = "bundle.wav", .length = wav->seconds(), .wav = wav}; }

using testing::kDeviceBuffer;
using testing::SdlAudioOnDisk;

TEST_F(SdlAudioOnDisk, ABundleClipSoundsItsOwnSamplesInEachPcmFormat) {
  struct Case {
    const char* format;
    std::shared_ptr<const WavSound> wav;
    std::vector<float> left, right;  // the first frames as the device plays them
  };
  // Expected levels are the value over half the format's range: 16384 / 32768 is 0.5 in 16 bits.
  // 8-bit samples centre on 128, so 192 gives (192 - 128) / 128 = 0.5 and 255 gives 127 / 128. A
  // mono clip sounds alike on both sides.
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
    // Each case opens with a left sample that is not zero, so the first non-zero float is frame
    // 0's left and the even offsets from it stay left.
    std::size_t at = 0;
    while (at < heard.size() && heard[at] == 0.0f) ++at;  // silence before the voice started
    // The strict bound leaves room for the one float past the clip that the last check reads.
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
  // Waits for three buffers but judges only the last, since one mixed before the voices changed
  // may still be written first.
  const auto LastBuffer = [&](float level) {
    const std::vector<float> heard = HeardAfter(3 * kDeviceBuffer);
    // Without this the unsigned subtraction below would wrap round on a short result.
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
