#pragma once
// What every RecorderBackend must do for the recorder above it, written once
// and run on each backend: a finished recording is a file in the folder it
// was given, reported once; an abandoned one leaves nothing; a folder that
// cannot be made is an error, not a throw. A backend's test file includes
// this, makes a rig and instantiates RecorderBackendContract with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "platform/media/recorder_backend.h"

namespace orvella::testing {

// A backend under test and a way to let real time pass while it encodes.
class RecorderBackendRig {
 public:
  virtual ~RecorderBackendRig() = default;
  virtual RecorderBackend& backend() = 0;
  virtual void LetTimePass(double seconds) = 0;
};

using RecorderRigMaker = std::unique_ptr<RecorderBackendRig> (*)();

class RecorderBackendContract : public ::testing::TestWithParam<RecorderRigMaker> {
 protected:
  static constexpr double kFrame = 1.0 / 30;
  static constexpr int kMostFrames = 900;  // encoding may take a while, not for ever

  std::unique_ptr<RecorderBackendRig> rig = GetParam()();
  TempFolder folder;

  RecorderBackend& backend() { return rig->backend(); }

  static RecordingFormat SmallFormat(bool withSound) {
    return RecordingFormat{.width = 64, .height = 48, .frameRate = 30, .videoBitRate = 500000,
                           .keyFrameInterval = 3, .audioSampleRate = withSound ? 48000 : 0,
                           .audioChannels = withSound ? 2 : 0};
  }
  // A screen-sized picture: the backend scales it to the format.
  static Picture Frame(std::uint8_t shade) {
    return Picture{96, 72, std::vector<std::uint8_t>(96u * 72u * 4u, shade)};
  }
  // One second of pictures and, when asked, of silence, as the inputs feed them.
  static void FeedOneSecond(Recording& recording, bool withSound) {
    for (int frame = 0; frame < 30; ++frame) {
      const double at = frame * kFrame;
      recording.AddFrame(Frame(static_cast<std::uint8_t>(frame * 8)), at);
      if (withSound) recording.AddSound(std::vector<float>(1600 * 2, 0.0f), at);
    }
  }
  // Asks once a frame, as the recorder does, until the outcome is there.
  std::optional<RecordingOutcome> Await(Recording& recording) {
    for (int frame = 0; frame < kMostFrames; ++frame) {
      if (auto outcome = recording.TakeOutcome()) return outcome;
      rig->LetTimePass(kFrame);
    }
    return std::nullopt;
  }
};

TEST_P(RecorderBackendContract, AFinishedRecordingIsAFileInItsFolderReportedOnce) {
  for (const bool withSound : {true, false}) {
    SCOPED_TRACE(withSound ? "with sound" : "picture only");
    auto recording = backend().Start(SmallFormat(withSound), folder.path() / "videos");
    ASSERT_TRUE(recording);
    FeedOneSecond(*recording, withSound);
    EXPECT_FALSE(recording->TakeOutcome()) << "an outcome before Finish";
    recording->Finish();
    const auto outcome = Await(*recording);
    ASSERT_TRUE(outcome) << "no outcome within " << kMostFrames << " frames";
    ASSERT_TRUE(outcome->error.empty()) << outcome->error;
    EXPECT_EQ(outcome->file.parent_path(), folder.path() / "videos");
    EXPECT_EQ(outcome->file.extension(), ".mp4");
    EXPECT_GT(std::filesystem::file_size(outcome->file), 0u);
    EXPECT_FALSE(recording->TakeOutcome()) << "the outcome came twice";
  }
}

TEST_P(RecorderBackendContract, TwoRecordingsGetTwoFiles) {
  std::vector<std::filesystem::path> files;
  for (int i = 0; i < 2; ++i) {
    auto recording = backend().Start(SmallFormat(false), folder.path());
    FeedOneSecond(*recording, false);
    recording->Finish();
    const auto outcome = Await(*recording);
    ASSERT_TRUE(outcome && outcome->error.empty());
    files.push_back(outcome->file);
  }
  EXPECT_NE(files[0], files[1]);
  for (const auto& file : files) EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST_P(RecorderBackendContract, AnAbandonedRecordingLeavesNoFile) {
  {
    auto recording = backend().Start(SmallFormat(true), folder.path() / "videos");
    FeedOneSecond(*recording, true);
  }
  const auto videos = folder.path() / "videos";
  EXPECT_TRUE(!std::filesystem::exists(videos) || std::filesystem::is_empty(videos));
}

TEST_P(RecorderBackendContract, AFolderThatCannotBeMadeIsTheOutcomesError) {
  const auto blocker = folder.path() / "taken";
  std::ofstream(blocker) << "a file where the folder should go";
  auto recording = backend().Start(SmallFormat(false), blocker / "videos");
  ASSERT_TRUE(recording);
  FeedOneSecond(*recording, false);
  recording->Finish();
  const auto outcome = Await(*recording);
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->file.empty());
  EXPECT_FALSE(outcome->error.empty());
}

}  // namespace orvella::testing
