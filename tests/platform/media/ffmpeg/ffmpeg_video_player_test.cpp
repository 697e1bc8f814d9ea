// The video player on the FFmpeg media stack: the surface shows the decoded
// frame due at the player's position on the virtual clock, through play,
// seeks, loops and the end, and a file that is no clip fails with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/private_storage.h"
#include "platform/media/ffmpeg/ffmpeg_video.h"
#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "tests/platform/media/ffmpeg/numbered_clip.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using testing::FrameNumber;

constexpr int kClipRate = 10;       // frames per second of the clip
constexpr double kClipSeconds = 3;  // 30 frames, a key frame every second

class FfmpegPlayerTest : public ::testing::Test {
 protected:
  FfmpegVideo video;  // outlives the host's players
  testing::TestHost host{1.0 / 30};
  VideoPlayer* player = nullptr;
  Surface* surface = nullptr;
  Surface* other = nullptr;
  std::string clip;

  void SetUp() override {
    host.world().SetService<VideoBackend>(&video);
    clip = WriteClip("clip.mp4");
    host.LoadScene([this](Scene& s) {
      SceneObject& target = s.CreateObject("Target");
      player = &s.CreateObject("Player", &target).Add<VideoPlayer>();
      surface = &s.CreateObject("Video", &target).Add<Surface>();
      other = &s.CreateObject("Other", &target).Add<Surface>();
    });
    player->SetTargetSurface(surface);
  }

  std::string WriteClip(const std::string& name) {
    const auto file = host.storage() / name;
    testing::WriteNumberedClip(file, kClipSeconds, kClipRate);
    return file.string();
  }

  void Settle() {
    testing::WaitWithinLimit([this](double limit) { return video.WaitUntilSettled(limit); }, "the decoder");
  }
  // A frame, then time for the decoder to catch up, as a run that wants
  // each frame to show what is due does.
  void StepSettled(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      host.Step();
      Settle();
    }
  }

  // The number on `s`, or -1 when it shows no picture.
  static int Shown(const Surface& s) { return s.frame() ? FrameNumber(*s.frame()) : -1; }

  void Prepared(const std::string& url) {
    player->SetUrl(url);
    player->Prepare();
    StepSettled(2);
    ASSERT_TRUE(player->isPrepared());
  }
};

TEST_F(FfmpegPlayerTest, APlayingClipShowsTheFrameDueAtEachStepOfTheVirtualClockToItsEnd) {
  player->SetUrl(clip);
  player->Play();
  StepSettled(2);
  ASSERT_TRUE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->length(), kClipSeconds);
  EXPECT_DOUBLE_EQ(player->frameRate(), kClipRate);
  std::vector<int> wrong;
  while (player->isPlaying()) {
    if (Shown(*surface) != player->frame()) wrong.push_back(static_cast<int>(player->frame()));
    StepSettled();
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " steps showed another frame than due, first at frame " << wrong[0];
  StepSettled();
  EXPECT_EQ(Shown(*surface), kClipSeconds * kClipRate - 1) << "the last frame stays at the end";
}

TEST_F(FfmpegPlayerTest, ASeekShowsTheFrameAtTheNewPositionForwardOrBack) {
  Prepared(clip);
  EXPECT_EQ(Shown(*surface), 0);
  struct Case {
    double seconds;
    int frame;
  };
  // Within the frames decoded ahead, past them, back before the key frame,
  // to the end.
  for (const Case c : {Case{0.35, 3}, Case{2.05, 20}, Case{2.0, 20}, Case{0.5, 5}, Case{0.0, 0}, Case{3.0, 29}}) {
    SCOPED_TRACE(c.seconds);
    player->SetTime(c.seconds);
    StepSettled(2);
    EXPECT_EQ(Shown(*surface), c.frame);
  }
  player->SetFrame(17);
  StepSettled(2);
  EXPECT_EQ(Shown(*surface), 17);
}

TEST_F(FfmpegPlayerTest, ALoopingClipShowsItsFirstFramesAgain) {
  player->SetUrl(clip);
  player->SetLooping(true);
  player->Play();
  StepSettled(2);
  host.Advance(kClipSeconds - 0.2);
  Settle();
  std::vector<int> shown;
  for (int i = 0; i < 12; ++i) {
    StepSettled();
    shown.push_back(Shown(*surface));
  }
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(shown.back(), player->frame());
  EXPECT_LT(player->frame(), 3) << "the position went round";
  EXPECT_NE(std::find(shown.begin(), shown.end(), 29), shown.end()) << "the last frame was on show before";
}

TEST_F(FfmpegPlayerTest, ASurfaceShowsOnlyThePictureOfThePlayerDrawingIntoIt) {
  Prepared(clip);
  ASSERT_EQ(Shown(*surface), 0);
  player->SetTargetSurface(other);
  EXPECT_EQ(Shown(*surface), -1) << "the surface let go of keeps no picture";
  player->SetTime(1.0);
  StepSettled(2);
  EXPECT_EQ(Shown(*other), 10);

  const std::string second = WriteClip("second.mp4");
  player->SetUrl(second);
  EXPECT_EQ(Shown(*other), -1) << "another clip: the old picture goes";
  player->Prepare();
  StepSettled(3);
  EXPECT_EQ(Shown(*other), 0);
}

TEST_F(FfmpegPlayerTest, AFileThatIsNoClipFailsWithTheReason) {
  std::string wholeClip;
  ASSERT_TRUE(PrivateStorage::ReadFile(clip, wholeClip));
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c : {Case{"garbage.mp4", std::string(4096, 'x')}, Case{"empty.mp4", ""},
                        Case{"cut.mp4", wholeClip.substr(0, wholeClip.size() / 2)}}) {
    SCOPED_TRACE(c.name);
    const std::string path = (host.storage() / c.name).string();
    PrivateStorage::WriteFileAtomically(path, c.bytes);
    std::vector<std::string> errors;
    const ListenerId id = player->AddErrorListener([&](VideoPlayer&, const std::string& why) { errors.push_back(why); });
    player->SetUrl("file://" + path);
    player->Play();
    StepSettled(2);
    player->RemoveErrorListener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("cannot read " + path + ": ", 0), 0u) << errors[0];
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Shown(*surface), -1);
  }
}

}  // namespace
}  // namespace orvella
