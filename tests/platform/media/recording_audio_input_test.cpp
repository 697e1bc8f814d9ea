// The recording's sound input on an output whose tap the test fills by hand,
// in the rhythms a real output mixes in: what it hands the recording follows
// the output's mix and stays within a frame of the recording's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/media/mp4_recorder.h"
#include "platform/media/recording_inputs.h"
#include "platform/media/sound_tap.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

constexpr int kRate = SoundTap::kRate;
constexpr int kFps = 30;
constexpr std::int64_t kFrame = kRate / kFps;  // sample frames in a picture frame
const RecordingFormat kFormat{.width = 64, .height = 64, .frameRate = kFps, .videoBitRate = 100000,
                              .keyFrameInterval = 3, .audioSampleRate = kRate, .audioChannels = 2};

// A recorder that keeps the sound it is given, a sample a frame (the first
// channel's).
class HeardRecorder final : public RecorderBackend {
 public:
  std::vector<float> left;
  bool stampsFollowOn = true;  // every sound starts where the one before ended

  std::unique_ptr<Recording> Start(const RecordingFormat& format, const std::filesystem::path&) override {
    return std::make_unique<Heard>(*this, format);
  }

 private:
  struct Heard final : Recording {
    Heard(HeardRecorder& r, const RecordingFormat& f) : to(r), format(f) {}
    void AddFrame(const Picture&, double) override {}
    void AddSound(std::span<const float> samples, double seconds) override {
      to.stampsFollowOn &= std::abs(seconds * format.audioSampleRate - static_cast<double>(to.left.size())) < 1e-6;
      for (std::size_t i = 0; i < samples.size(); i += static_cast<std::size_t>(format.audioChannels))
        to.left.push_back(samples[i]);
    }
    void Finish() override {}
    std::optional<RecordingOutcome> TakeOutcome() override { return std::nullopt; }
    HeardRecorder& to;
    RecordingFormat format;
  };
};

// An output with a tap: the test says what it mixes. Every sample is the
// number of its place in the mix, counted from 1 (0 is silence).
class TappedOutput final : public AudioBackend {
 public:
  std::shared_ptr<SoundTap> tap;
  std::int64_t mixed = 0;

  std::unique_ptr<AudioVoice> Start(const AudioClip&, double) override { return nullptr; }
  std::unique_ptr<AudioVoice> Listen(std::shared_ptr<SoundTap> t) override {
    tap = std::move(t);
    return std::make_unique<AudioVoice>();
  }
  void Mix(std::int64_t frames) {
    std::vector<float> samples;
    for (std::int64_t i = 0; i < frames; ++i, ++mixed) samples.insert(samples.end(), 2, Number(mixed + 1));
    if (tap) tap->Append(samples);
  }
  static float Number(std::int64_t n) { return static_cast<float>(n) * 1e-6f; }
  static std::int64_t NumberOf(float sample) { return std::llround(sample * 1e6); }
};

class RecordingAudioInputTest : public ::testing::Test {
 protected:
  RecordingAudioInputTest() {
    host.world().SetService<RecorderBackend>(&heard);
    host.LoadScene([](Scene&) {});
  }
  void Record(const RecordingFormat& format = kFormat) {
    Mp4Recorder& recorder = Mp4Recorder::Create(*host.world().scene(), format, [](const std::string&) {});
    RecordingAudioInput::Attach(recorder, RecordingClock(host.world()));
  }
  // The recording ends with its scene; the output the test made goes too.
  void NextCase() {
    host.world().UnloadScene();
    host.world().SetService<AudioBackend>(&host.audio());
    heard.left.clear();
    host.LoadScene([](Scene&) {});
  }
  static std::int64_t Due(int steps) { return static_cast<std::int64_t>(steps) * kFrame; }

  TestHost host{1.0 / kFps};
  HeardRecorder heard;
};

TEST_F(RecordingAudioInputTest, TheSoundFollowsTheOutputsMixWithinAFrameOfTheClockInEachRhythm) {
  struct Case {
    const char* rhythm;
    std::function<std::int64_t(int step, std::int64_t mixed)> mixBefore;  // frames mixed before each step
    bool gapless;   // every sample after the first follows the one before
    bool silences;  // silence stands in where the output fell behind
  };
  // 1024 frames at a time, as SDL's device asks: up to the clock's time or
  // the buffer past it.
  const auto buffers = [](std::int64_t past) {
    return [past](int step, std::int64_t mixed) {
      std::int64_t n = 0;
      while (mixed + n + 1024 <= static_cast<std::int64_t>(step + 1) * kFrame + past) n += 1024;
      return n;
    };
  };
  const Case cases[] = {
      {"in step", [](int, std::int64_t) { return kFrame; }, true, false},
      {"in device buffers behind the clock", buffers(0), true, false},
      {"in device buffers ahead of the clock", buffers(1023), true, false},
      {"twice as fast", [](int, std::int64_t) { return 2 * kFrame; }, false, false},
      {"half as fast", [](int, std::int64_t) { return kFrame / 2; }, false, true},
      {"stalling five frames",
       [](int step, std::int64_t) { return step >= 10 && step < 15 ? 0 : step == 15 ? 6 * kFrame : kFrame; }, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rhythm);
    TappedOutput output;
    host.world().SetService<AudioBackend>(&output);
    Record();
    ASSERT_NE(output.tap, nullptr) << "the input listens";
    // The step each mixed sample came before: its time lies between the
    // clock at the step before that one and at that one.
    std::vector<int> mixedBefore;
    for (int step = 0; step < 40; ++step) {
      const std::int64_t n = c.mixBefore(step, output.mixed);
      mixedBefore.insert(mixedBefore.end(), static_cast<std::size_t>(n), step + 1);
      output.Mix(n);
      host.Step();
      const auto handed = static_cast<std::int64_t>(heard.left.size());
      ASSERT_LE(handed, Due(step + 1)) << "step " << step;
      ASSERT_GE(handed, Due(step + 1) - kFrame) << "step " << step;
    }
    EXPECT_TRUE(heard.stampsFollowOn);
    std::int64_t last = 0, ahead = 0, behind = 0;  // the farthest a sample lies outside its time, in samples
    bool gap = false, silence = false;
    for (std::size_t at = 0; at < heard.left.size(); ++at) {
      const std::int64_t number = TappedOutput::NumberOf(heard.left[at]);
      if (number == 0) {
        silence = true;
        continue;
      }
      ASSERT_GT(number, last) << "sample " << at << " comes again or out of order";
      gap |= number != last + 1;
      last = number;
      const int step = mixedBefore[static_cast<std::size_t>(number - 1)];
      ahead = std::max(ahead, Due(step - 1) - static_cast<std::int64_t>(at));
      behind = std::max(behind, static_cast<std::int64_t>(at) + 1 - Due(step));
    }
    EXPECT_LE(ahead, kFrame);
    EXPECT_LE(behind, kFrame);
    EXPECT_EQ(!gap && !silence, c.gapless);
    EXPECT_EQ(silence, c.silences);
    NextCase();
  }
}

TEST_F(RecordingAudioInputTest, AnOutputWithoutATapOrAnotherFormatRecordsSilenceOfTheClocksLength) {
  struct Case {
    const char* what;
    bool tapped;
    RecordingFormat format;
  };
  RecordingFormat otherRate = kFormat;
  otherRate.audioSampleRate = 44100;
  RecordingFormat mono = kFormat;
  mono.audioChannels = 1;
  const Case cases[] = {
      {"the simulated output", false, kFormat},
      {"a tapped output at another rate", true, otherRate},
      {"a tapped output in mono", true, mono},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TappedOutput tapped;
    if (c.tapped) host.world().SetService<AudioBackend>(&tapped);
    Record(c.format);
    EXPECT_EQ(tapped.tap, nullptr) << "nothing listens";
    for (int step = 1; step <= 10; ++step) {
      host.Step();
      EXPECT_EQ(static_cast<std::int64_t>(heard.left.size()),
                std::llround(step * c.format.audioSampleRate / static_cast<double>(kFps)));
    }
    EXPECT_TRUE(std::ranges::all_of(heard.left, [](float s) { return s == 0; }));
    NextCase();
  }
}

}  // namespace
}  // namespace orvella::testing
