// The recording controller on the runner's FFmpeg media: what it asks of
// the recorder becomes a real MP4 file that FFmpeg reads back as H.264 at two
// thirds of the screen and 30 frames a second, with AAC sound, for as long
// as it recorded.
#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/temp_folder.h"
#include "platform/media/audio_listener.h"
#include "shell/capture/video_natrec_controller.h"
#include "tests/platform/media/ffmpeg/mp4_facts.h"
#include "tools/sim/ffmpeg_media.h"
#include "tools/sim/simulated_backends.h"

namespace orvella {
namespace {

constexpr double kFrame = 1.0 / 30;

TEST(CaptureRecordingOnFfmpeg, AThreeSecondRecordingIsAPlayableMp4OfTheRecordingParameters) {
  TempFolder folder;
  Backends backends;
  FillSimulated(backends);
  FfmpegMedia media(backends);
  App app(AppConfig{.baseUrl = "https://content.invalid", .dataDir = folder.path().string()}, std::move(backends));
  media.SettleEachFrame(app.world());
  World& world = app.world();

  VideoNATRECController* controller = nullptr;
  world.RegisterScene("Stage", [&](Scene& s) {
    SceneObject& camera = s.CreateObject("ARCamera");
    controller = &camera.Add<VideoNATRECController>();
    controller->mainListener = &camera.Add<AudioListener>();
  });
  world.LoadSceneNow("Stage");
  world.Step(kFrame);
  controller->BeginRecording();
  for (int i = 0; i < 90; ++i) world.Step(kFrame);
  controller->StopRecording();
  for (int i = 0; i < 5 && VideoNATRECController::videoPath(world).empty(); ++i) world.Step(kFrame);
  const std::string file = VideoNATRECController::videoPath(world);
  ASSERT_FALSE(file.empty()) << "no finished recording";

  const testing::Mp4Facts facts = testing::ReadMp4(file);
  ASSERT_TRUE(facts.opened);
  EXPECT_EQ(facts.videoCodec, "h264");
  EXPECT_EQ(facts.width, 720);
  EXPECT_EQ(facts.height, 1280);
  EXPECT_NEAR(facts.frameRate, 30, 0.5);
  EXPECT_NEAR(facts.videoSeconds, 3, 0.1);
  EXPECT_EQ(facts.audioCodec, "aac");
  EXPECT_EQ(facts.sampleRate, 48000);
  EXPECT_EQ(facts.channels, 2);
  EXPECT_NEAR(facts.audioSeconds, 3, 0.1);
  ASSERT_FALSE(facts.keyFrameTimes.empty());
  EXPECT_EQ(facts.keyFrameTimes.front(), 0);
  world.UnloadScene();
}

}  // namespace
}  // namespace orvella
