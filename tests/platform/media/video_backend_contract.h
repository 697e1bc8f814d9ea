#pragma once
// What every VideoBackend must do for the players above it, written once and
// run on each backend: openings end in a result when asked, failures carry a
// reason, a dropped opening or movie leaves the backend as good as new, and
// the full-screen player holds a clip for its length. A backend's test file
// includes this, makes a rig and instantiates VideoBackendContract with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/temp_folder.h"
#include "platform/media/video_backend.h"

namespace orvella::testing {

// A backend under test with what the checks need around it: clips it can
// play and a way to let real time pass between two questions.
class VideoBackendRig {
 public:
  virtual ~VideoBackendRig() = default;
  virtual VideoBackend& backend() = 0;
  // A playable clip of about `seconds` at `frameRate` in `folder`.
  virtual std::string WriteClip(const std::filesystem::path& folder, const std::string& name, double seconds,
                                double frameRate) = 0;
  virtual void LetTimePass(double seconds) = 0;
};

using RigMaker = std::unique_ptr<VideoBackendRig> (*)();

class VideoBackendContract : public ::testing::TestWithParam<RigMaker> {
 protected:
  static constexpr double kFrame = 1.0 / 30;
  static constexpr int kMostFrames = 300;  // an opening may take a while, not for ever

  std::unique_ptr<VideoBackendRig> rig = GetParam()();
  TempFolder folder;

  VideoBackend& backend() { return rig->backend(); }

  // Asks once a frame, as a player does, until the opening has a result.
  std::optional<ClipOpening> Await(VideoClip& clip) {
    for (int frame = 0; frame < kMostFrames; ++frame) {
      if (auto opening = clip.TakeOpening()) return opening;
      rig->LetTimePass(kFrame);
    }
    return std::nullopt;
  }
};

TEST_P(VideoBackendContract, AClipOpensWithItsLengthAndFrameRate) {
  const std::string path = rig->WriteClip(folder.path(), "clip.mp4", 2, 25);
  auto clip = backend().Open(path);
  ASSERT_TRUE(clip);
  const auto opening = Await(*clip);
  ASSERT_TRUE(opening) << "no result within " << kMostFrames << " frames";
  ASSERT_TRUE(opening->info) << opening->error;
  EXPECT_TRUE(opening->error.empty());
  EXPECT_NEAR(opening->info->length, 2, 1.0 / 25);
  EXPECT_DOUBLE_EQ(opening->info->frameRate, 25);
}

TEST_P(VideoBackendContract, AFrameShownIsAPictureFromAtOrBeforeThePositionAsked) {
  const std::string path = rig->WriteClip(folder.path(), "clip.mp4", 1, 30);
  auto clip = backend().Open(path);
  const auto opening = Await(*clip);
  ASSERT_TRUE(opening && opening->info);
  for (const double position : {0.0, 0.5, 0.2, 0.9, 1.0}) {
    SCOPED_TRACE(position);
    for (int ask = 0; ask < 3; ++ask) {
      if (const auto frame = clip->FrameAt(position)) {
        EXPECT_LE(frame->time, position + 1e-6);
        ASSERT_TRUE(frame->picture);
        EXPECT_GT(frame->picture->width, 0);
        EXPECT_EQ(frame->picture->rgba.size(), 4u * frame->picture->width * frame->picture->height);
      }
      rig->LetTimePass(kFrame);
    }
  }
}

TEST_P(VideoBackendContract, WhatIsNoClipFailsWithAReason) {
  const std::filesystem::path missing = folder.path() / "gone.mp4";
  std::filesystem::create_directories(folder.path() / "folder.mp4");
  for (const std::string& path : {missing.string(), (folder.path() / "folder.mp4").string(), std::string()}) {
    SCOPED_TRACE(path);
    auto clip = backend().Open(path);
    const auto opening = Await(*clip);
    ASSERT_TRUE(opening);
    EXPECT_FALSE(opening->info);
    EXPECT_FALSE(opening->error.empty()) << "the player shows the reason";
  }
}

TEST_P(VideoBackendContract, OpeningsUnderWayAtOnceKeepTheirOwnResults) {
  const std::string good = rig->WriteClip(folder.path(), "good.mp4", 1, 30);
  auto missing = backend().Open((folder.path() / "missing.mp4").string());
  auto clip = backend().Open(good);
  auto dropped = backend().Open(good);
  dropped.reset();  // the player was given another address meanwhile
  const auto second = Await(*clip);
  const auto first = Await(*missing);
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->info);
  EXPECT_TRUE(second->info) << second->error;
  auto again = backend().Open(good);
  const auto reopened = Await(*again);
  ASSERT_TRUE(reopened);
  EXPECT_TRUE(reopened->info) << "a dropped opening leaves the clip free to open again";
}

TEST_P(VideoBackendContract, AFullScreenMovieHoldsTheScreenForItsLength) {
  const std::string path = rig->WriteClip(folder.path(), "movie.mp4", 1, 30);
  auto movie = backend().PlayFullScreen(path, MovieStyle{});
  ASSERT_TRUE(movie);
  EXPECT_EQ(movie->error(), "");
  double onScreen = 0;
  while (onScreen < 0.9) {
    EXPECT_FALSE(movie->Ended(onScreen)) << "ended after " << onScreen << " s";
    rig->LetTimePass(kFrame);
    onScreen += kFrame;
  }
  for (int frame = 0; frame < kMostFrames && !movie->Ended(onScreen); ++frame) {
    rig->LetTimePass(kFrame);
    onScreen += kFrame;
  }
  EXPECT_TRUE(movie->Ended(onScreen));
  EXPECT_NEAR(onScreen, 1, 0.2);
}

TEST_P(VideoBackendContract, AMovieThatCannotPlaySaysWhyAndEndsAtTheNextQuestion) {
  auto movie = backend().PlayFullScreen((folder.path() / "gone.mp4").string(), MovieStyle{});
  ASSERT_TRUE(movie);
  EXPECT_NE(movie->error(), "");
  EXPECT_TRUE(movie->Ended(0));
}

TEST_P(VideoBackendContract, AMovieTheUserLeftMakesRoomForTheNext) {
  const std::string path = rig->WriteClip(folder.path(), "movie.mp4", 5, 30);
  auto movie = backend().PlayFullScreen(path, MovieStyle{Color{1, 1, 1, 1}, MovieControls::Hidden, MovieScaling::Fit});
  ASSERT_EQ(movie->error(), "");
  rig->LetTimePass(kFrame);
  movie.reset();
  auto next = backend().PlayFullScreen(path, MovieStyle{});
  EXPECT_EQ(next->error(), "");
  EXPECT_FALSE(next->Ended(0));
}

}  // namespace orvella::testing
