// The runner's "camera FILE" with a video file: each frame the simulated
// camera shows the clip's frame due at the time since the command, round and
// round, until another file takes its place.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/temp_folder.h"
#include "platform/render/png_file.h"
#include "tests/platform/media/ffmpeg/numbered_clip.h"
#include "tools/sim/scenario_runner.h"

namespace orvella {
namespace {

using testing::FrameNumber;

class CameraFileCommand : public ::testing::Test {
 protected:
  CameraFileCommand() {
    Backends backends;
    simulated.emplace(FillSimulated(backends));
    app = std::make_unique<App>(AppConfig{.baseUrl = "https://content.invalid", .dataDir = (folder.path() / "data").string()},
                                std::move(backends));
    app->world().RegisterScene("Stage", [](Scene&) {});
    ScenarioEnvironment environment;
    environment.scriptFolder = folder.path();
    runner = std::make_unique<ScenarioRunner>(*app, *simulated, environment, 30);
    testing::WriteNumberedClip(folder.path() / "street.mp4", 3, 10);  // frames 0 to 29
  }

  void Run(const std::string& script) { runner->Run(ParseScript(script)); }
  int Shown() const {
    const auto image = simulated->camera.Image();
    return image ? FrameNumber(*image) : -1;
  }

  TempFolder folder;
  std::optional<SimulatedBackends> simulated;
  std::unique_ptr<App> app;
  std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(CameraFileCommand, TheCameraPlaysAVideoFromTheCommandOnAndLoops) {
  Run("start Stage\nframes 5\ncamera street.mp4\n");
  EXPECT_EQ(Shown(), -1) << "from the next frame on";
  struct Case {
    int frames;  // more frames of 1/30 s
    int number;  // the clip's frame then, at 10 a second
  };
  // 16 frames in: 0.53 s; then 2.53 s, round past the end to 3.23 s, 5.03 s.
  for (const Case c : {Case{1, 0}, Case{15, 5}, Case{60, 25}, Case{21, 2}, Case{54, 20}}) {
    Run("frames " + std::to_string(c.frames) + "\n");
    EXPECT_EQ(Shown(), c.number) << "after " << c.frames << " more frames";
  }
}

TEST_F(CameraFileCommand, AStillPictureAfterTheVideoStaysOnTheCamera) {
  WritePng(Picture{2, 2, std::vector<std::uint8_t>(16, 255)}, folder.path() / "wall.png");
  Run("start Stage\ncamera street.mp4\nframes 4\ncamera wall.png\nframes 10\n");
  ASSERT_NE(simulated->camera.Image(), nullptr);
  EXPECT_EQ(simulated->camera.Image()->width, 2);
}

TEST_F(CameraFileCommand, AVideoThatCannotPlayIsRefusedAndTheCameraKeepsItsPicture) {
  std::ofstream(folder.path() / "broken.mp4") << "not a clip";
  Run("start Stage\ncamera street.mp4\nframes 16\n");
  try {
    Run("camera broken.mp4\n");
    ADD_FAILURE() << "refused";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.mp4"), std::string::npos) << e.what();
  }
  Run("frames 3\n");
  EXPECT_EQ(Shown(), 6) << "the first video plays on";
}

}  // namespace
}  // namespace orvella
