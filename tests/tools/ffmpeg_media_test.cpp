// The runner's FFmpeg media: the app's players decode real clips and its
// recordings are real files, and each frame waits for those threads, so a
// run on the virtual clock sees the same thing however fast the machine is.
#include "tools/sim/ffmpeg_media.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/app.h"
#include "platform/engine/temp_folder.h"
#include "platform/media/ffmpeg/clip_decoder.h"
#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "tests/platform/media/ffmpeg/numbered_clip.h"
#include "tools/sim/simulated_backends.h"

namespace orvella {
namespace {

constexpr double kFrame = 1.0 / 30;

class FfmpegMediaTest : public ::testing::Test {
 protected:
  FfmpegMediaTest() {
    Backends backends;
    FillSimulated(backends);
    media = std::make_unique<FfmpegMedia>(backends);
    app = std::make_unique<App>(AppConfig{.baseUrl = "https://content.invalid", .dataDir = folder.path().string()},
                                std::move(backends));
    media->SettleEachFrame(app->world());
  }

  World& world() { return app->world(); }

  TempFolder folder;
  std::unique_ptr<FfmpegMedia> media;
  std::unique_ptr<App> app;
};

TEST_F(FfmpegMediaTest, EveryFrameShowsTheVideoFrameDueWithNoWaitOfItsOwn) {
  const auto clip = folder.path() / "clip.mp4";
  testing::WriteNumberedClip(clip, 2, 10);
  VideoPlayer* player = nullptr;
  Surface* surface = nullptr;
  world().RegisterScene("Stage", [&](Scene& s) {
    player = &s.CreateObject("Player").Add<VideoPlayer>();
    surface = &s.CreateObject("Video").Add<Surface>();
  });
  world().LoadSceneNow("Stage");
  player->SetTargetSurface(surface);
  player->SetUrl("file://" + clip.string());
  player->Play();
  world().Step(kFrame);
  world().Step(kFrame);
  auto shown = [&] { return surface->frame() ? testing::FrameNumber(*surface->frame()) : -1; };
  std::vector<int> late;  // frame numbers due while another showed
  struct Jump {
    int atFrame;
    double to;
  };
  // Ahead past the frames decoded, and back before a key frame.
  std::vector<Jump> jumps{{5, 1.5}, {17, 0.8}};
  while (player->isPlaying()) {
    if (!jumps.empty() && player->frame() == jumps.front().atFrame) {
      player->SetTime(jumps.front().to);
      jumps.erase(jumps.begin());
    }
    world().Step(kFrame);
    if (shown() != player->frame()) late.push_back(static_cast<int>(player->frame()));
  }
  EXPECT_TRUE(jumps.empty());
  EXPECT_EQ(late, std::vector<int>{});
}

TEST_F(FfmpegMediaTest, AFinishedRecordingsFileIsThereTheFrameAfter) {
  auto recording = world().Require<RecorderBackend>().Start(
      RecordingFormat{testing::kNumberedWidth, testing::kNumberedHeight, 30, 500'000, 3, 48'000, 2},
      folder.path() / "videos");
  for (int i = 0; i < 15; ++i) {
    recording->AddFrame(testing::NumberedFrame(i), i * kFrame);
    world().Step(kFrame);
  }
  recording->Finish();
  world().Step(kFrame);
  const auto outcome = recording->TakeOutcome();
  ASSERT_TRUE(outcome);
  ASSERT_EQ(outcome->error, "");
  EXPECT_NEAR(ClipDecoder(outcome->file.string()).info().length, 0.5, 1e-9);
}

}  // namespace
}  // namespace orvella
