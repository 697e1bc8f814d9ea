// The FFmpeg recorder: real MP4 files of the format asked for, read back by
// FFmpeg; stamps cut into frame slots; finishing, failing and abandoning.
#include "platform/media/ffmpeg/ffmpeg_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/engine/private_storage.h"
#include "platform/engine/temp_folder.h"
#include "platform/media/ffmpeg/clip_decoder.h"
#include "tests/platform/media/ffmpeg/mp4_facts.h"
#include "tests/platform/media/ffmpeg/numbered_clip.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using testing::FrameNumber;
using testing::NumberedFrame;

// The camera scene's recording of a 1080 x 1920 screen.
constexpr RecordingFormat kPhoneFormat{720, 1280, 30, 5'909'760, 3, 48'000, 2};
// The two zeros stand where the phone format has its sample rate and channel count: no sound. The
// 3 is the seconds between key frames.
constexpr RecordingFormat kSmallFormat{testing::kNumberedWidth, testing::kNumberedHeight, 30, 500'000, 3, 0, 0};

// Recordings are locals of the tests, so they are gone before the recorder and the folder they
// write to.
class FfmpegRecorderTest : public ::testing::Test {
 protected:
  FfmpegRecorder recorder;
  TempFolder folder;

  // The outcome once the recording has finished in the background.
  RecordingOutcome Finished(Recording& recording) {
    // Finish only asks for the end; the file is done once the recorder has settled, so the outcome
    // is taken after the wait.
    recording.Finish();
    testing::WaitWithinLimit([this](double limit) { return recorder.WaitUntilSettled(limit); }, "the encoder");
    auto outcome = recording.TakeOutcome();
    EXPECT_TRUE(outcome) << "no outcome once the encoder is done";
    // A missing outcome becomes the error "none", so a caller expecting an empty error fails
    // instead of reading an empty optional.
    return outcome.value_or(RecordingOutcome{{}, "none"});
  }

  // A recording of `format` with numbered pictures at `stamps`.
  RecordingOutcome Record(const RecordingFormat& format, const std::vector<double>& stamps, int width, int height) {
    auto recording = recorder.Start(format, folder.path() / "videos");
    // Each picture carries the index of its stamp, so the numbers read back tell which stamps
    // reached the file.
    for (std::size_t i = 0; i < stamps.size(); ++i)
      recording->AddFrame(NumberedFrame(static_cast<int>(i), width, height), stamps[i]);
    return Finished(*recording);
  }

  // The number on every frame of `file`, in order.
  static std::vector<int> Numbers(const std::filesystem::path& file) {
    ClipDecoder decoder(file.string());
    std::vector<int> numbers;
    while (decoder.DecodeNext()) numbers.push_back(FrameNumber(*decoder.LastPicture()));
    return numbers;
  }

  // Counts the entries directly in `dir`, folders included. The error code keeps a missing folder
  // from throwing: it counts as 0, so "no file left" holds whether or not the folder was made.
  std::size_t FilesIn(const std::filesystem::path& dir) const {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
      ++n;
    return n;
  }
};

TEST_F(FfmpegRecorderTest, APhoneScreenOfFramesAndSoundIsAnH264AndAacMp4OfTheFormatsSizeRateAndLength) {
  auto recording = recorder.Start(kPhoneFormat, folder.path() / "videos");
  // 48'000 / 30 = 1600 samples for each of the two channels.
  const std::vector<float> slice(1600 * 2, 0.25f);  // a frame's worth of sound, both channels
  for (int i = 0; i < 30; ++i) {
    // 4 ms is well within a slot of 33 ms, so picture i still falls in slot i and 30 pictures make
    // exactly one second.
    const double stamp = i / 30.0 + 0.004;  // a real-time clock is never on the slot
    recording->AddFrame(NumberedFrame(i, 1080, 1920), stamp);
    recording->AddSound(slice, stamp);
  }
  const RecordingOutcome outcome = Finished(*recording);
  ASSERT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.file.parent_path(), folder.path() / "videos");
  EXPECT_EQ(outcome.file.extension(), ".mp4");

  const testing::Mp4Facts facts = testing::ReadMp4(outcome.file);
  ASSERT_TRUE(facts.opened);
  EXPECT_EQ(facts.videoCodec, "h264");
  EXPECT_EQ(facts.width, 720);
  EXPECT_EQ(facts.height, 1280);
  EXPECT_DOUBLE_EQ(facts.frameRate, 30);
  EXPECT_EQ(facts.frames, 30);
  EXPECT_NEAR(facts.videoSeconds, 1.0, 1e-9);
  EXPECT_EQ(facts.audioCodec, "aac");
  EXPECT_EQ(facts.sampleRate, 48'000);
  EXPECT_EQ(facts.channels, 2);
  // AAC packs sound in blocks of 1024 samples, about 21 ms here, so the length cannot be held to
  // the exact second.
  EXPECT_NEAR(facts.audioSeconds, 1.0, 0.05);
  // Added faster than the encoder takes them: frames gave way in between,
  // never the first or the last.
  const std::vector<int> numbers = Numbers(outcome.file);
  // A picture that gave way leaves its slot to a repeat of the one before, so the count stays 30
  // while the numbers in between may vary.
  ASSERT_EQ(numbers.size(), 30u);
  EXPECT_EQ(numbers.front(), 0);
  EXPECT_EQ(numbers.back(), 29);
}

TEST_F(FfmpegRecorderTest, APictureOnlyFormatHasNoSoundTrackAndSoundAddedIsIgnored) {
  auto recording = recorder.Start(kSmallFormat, folder.path());
  recording->AddFrame(NumberedFrame(0), 0);
  recording->AddSound(std::vector<float>(800, 0.5f), 0);
  const RecordingOutcome outcome = Finished(*recording);
  ASSERT_EQ(outcome.error, "");
  const testing::Mp4Facts facts = testing::ReadMp4(outcome.file);
  EXPECT_EQ(facts.videoCodec, "h264");
  // An empty codec name means the file has no sound track at all, not a silent one.
  EXPECT_EQ(facts.audioCodec, "");
}

TEST_F(FfmpegRecorderTest, SoundThatStopsEarlyIsFilledWithSilenceToThePicturesEnd) {
  const RecordingFormat format{64, 32, 30, 500'000, 3, 44'100, 1};
  auto recording = recorder.Start(format, folder.path());
  // 60 frames at 30 a second make the 2 s that the sound must reach as well.
  for (int i = 0; i < 60; ++i) recording->AddFrame(NumberedFrame(i), i / 30.0);
  recording->AddSound(std::vector<float>(44'100 / 2, 0.1f), 0);  // half a second
  // 4'410 samples are 0.1 s, from 0.4 to 0.5, so the sound still ends at 0.5 s and silence has to
  // fill the other 1.5 s.
  recording->AddSound(std::vector<float>(4'410, 0.1f), 0.4);      // overlaps the first
  const RecordingOutcome outcome = Finished(*recording);
  ASSERT_EQ(outcome.error, "");
  const testing::Mp4Facts facts = testing::ReadMp4(outcome.file);
  EXPECT_NEAR(facts.videoSeconds, 2.0, 1e-9);
  EXPECT_NEAR(facts.audioSeconds, 2.0, 0.05);
}

TEST_F(FfmpegRecorderTest, StampsAreCutIntoFrameSlotsThatRepeatTheLastPictureAcrossGaps) {
  struct Case {
    const char* what;
    std::vector<double> stamps;
    std::vector<int> numbers;  // on the frames of the file
  };
  const double slot = 1.0 / 30;
  // The first picture in a slot keeps it: 0.01 falls in slot 0, so picture 1 is dropped. In the
  // gap, slots 2 and 3 repeat picture 1. With a first stamp in slot 3, picture 0 fills slots 0 to
  // 4 and picture 1 comes in slot 5.
  const std::vector<Case> cases{
      {"one a slot", {0, slot, 2 * slot}, {0, 1, 2}},
      {"two in one slot", {0, 0.01, slot}, {0, 2}},
      {"a gap", {0, slot, 4 * slot}, {0, 1, 1, 1, 2}},
      {"a late first picture shows from the start", {3 * slot, 5 * slot}, {0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordingOutcome outcome = Record(kSmallFormat, c.stamps, testing::kNumberedWidth, testing::kNumberedHeight);
    ASSERT_EQ(outcome.error, "");
    EXPECT_EQ(Numbers(outcome.file), c.numbers);
  }
}

TEST_F(FfmpegRecorderTest, KeyFramesComeExactlyEveryInterval) {
  std::vector<double> stamps;
  // 210 frames are 7 s, so key frames are due at frames 0, 90 and 180; an extra or shifted one
  // breaks the equality.
  for (int i = 0; i < 7 * 30; ++i) stamps.push_back(i / 30.0);
  const RecordingOutcome outcome = Record(kSmallFormat, stamps, testing::kNumberedWidth, testing::kNumberedHeight);
  ASSERT_EQ(outcome.error, "");
  EXPECT_EQ(testing::ReadMp4(outcome.file).keyFrameTimes, (std::vector<double>{0, 3, 6}));
}

TEST_F(FfmpegRecorderTest, FinishingTwiceEndsInOneOutcomeAndLaterInputIsIgnored) {
  auto recording = recorder.Start(kSmallFormat, folder.path());
  recording->AddFrame(NumberedFrame(0), 0);
  recording->Finish();
  // Were it taken, this stamp would stretch the file to 31 frames, ending in picture 1.
  recording->AddFrame(NumberedFrame(1), 1.0);
  const RecordingOutcome outcome = Finished(*recording);
  ASSERT_EQ(outcome.error, "");
  EXPECT_FALSE(recording->TakeOutcome()) << "the outcome comes once";
  EXPECT_EQ(Numbers(outcome.file), std::vector<int>{0});
}

TEST_F(FfmpegRecorderTest, AFolderThatCannotBeMadeIsTheOutcomesErrorAndNoFileIsLeft) {
  const auto blocker = folder.path() / "a-file";
  // A plain file where a parent folder is needed makes creating the folder fail whatever rights
  // the test runs with.
  PrivateStorage::WriteFileAtomically(blocker, "not a folder");
  auto recording = recorder.Start(kSmallFormat, blocker / "videos");
  recording->AddFrame(NumberedFrame(0), 0);
  EXPECT_FALSE(recording->TakeOutcome()) << "nothing before Finish";
  const RecordingOutcome outcome = Finished(*recording);
  EXPECT_TRUE(outcome.file.empty());
  // rfind from position 0 tests for a prefix; the system's own reason follows and is not compared.
  EXPECT_EQ(outcome.error.rfind("cannot make " + (blocker / "videos").string() + ": ", 0), 0u) << outcome.error;
  // The one entry is the blocking file itself.
  EXPECT_EQ(FilesIn(folder.path()), 1u);
}

TEST_F(FfmpegRecorderTest, WhatCannotBeEncodedFailsAndLeavesNoFile) {
  RecordingFormat noSize = kSmallFormat;
  noSize.width = 1;  // no even width to round down to
  struct Case {
    const char* what;
    RecordingFormat format;
    std::vector<double> stamps;
  };
  // The first case has a picture but no usable size, the second a good format but nothing to
  // encode. Both use the same folder, so a file left by either would be counted.
  for (const Case& c : {Case{"a format the encoder refuses", noSize, {0}}, Case{"no picture", kSmallFormat, {}}}) {
    SCOPED_TRACE(c.what);
    const RecordingOutcome outcome = Record(c.format, c.stamps, 8, 8);
    EXPECT_TRUE(outcome.file.empty());
    EXPECT_EQ(outcome.error.rfind("cannot encode ", 0), 0u) << outcome.error;
    EXPECT_EQ(FilesIn(folder.path() / "videos"), 0u);
  }
}

TEST_F(FfmpegRecorderTest, ARecordingDroppedUnfinishedLeavesNoFile) {
  auto recording = recorder.Start(kSmallFormat, folder.path());
  for (int i = 0; i < 10; ++i) recording->AddFrame(NumberedFrame(i), i / 30.0);
  // Dropping it without Finish must remove the file before the destructor returns, as the count
  // follows with no wait.
  recording.reset();
  EXPECT_EQ(FilesIn(folder.path()), 0u);
}

TEST_F(FfmpegRecorderTest, TwoRecordingsInOneSecondGetFilesOfTheirOwn) {
  auto first = recorder.Start(kSmallFormat, folder.path());
  auto second = recorder.Start(kSmallFormat, folder.path());
  first->AddFrame(NumberedFrame(1), 0);
  second->AddFrame(NumberedFrame(2), 0);
  // The second recording is still open here, so the recorder must be able to settle without every
  // recording being finished.
  const RecordingOutcome a = Finished(*first);
  const RecordingOutcome b = Finished(*second);
  // The joined text is empty just when both errors are.
  ASSERT_EQ(a.error + b.error, "");
  EXPECT_NE(a.file, b.file);
  EXPECT_EQ(Numbers(a.file), std::vector<int>{1});
  EXPECT_EQ(Numbers(b.file), std::vector<int>{2});
}

}  // namespace
}  // namespace orvella
