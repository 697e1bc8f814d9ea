// The runner's "screen", "camera" and "snapshot": the phone's screen size,
// the simulated camera's picture, and PNG files of the drawn frame.
#include <gtest/gtest.h>

#include "platform/engine/temp_folder.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/still_camera_feed.h"
#include "platform/ui/label.h"
#include "tests/tools/runner_fixture.h"
#include "tools/sim/scenario_runner.h"
#include "tools/sim/screen_commands.h"

namespace orvella {
namespace {

// A picture in one opaque colour, four bytes a pixel: 4 by 3 gives 12 pixels and 48 bytes.
std::shared_ptr<const Picture> Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto p = std::make_shared<Picture>();
  p->width = width;
  p->height = height;
  for (int i = 0; i < width * height; ++i) p->rgba.insert(p->rgba.end(), {r, g, b, 255});
  return p;
}

class ScreenCommands : public ::testing::Test {
 protected:
  // With `draws` the simulated renderer is replaced by one that really draws. That has to happen
  // after FillSimulated and before backends is moved into the app.
  explicit ScreenCommands(bool draws = false) {
    Backends backends;
    simulated.emplace(FillSimulated(backends));
    if (draws) backends.renderer = MakeHeadlessGlRenderer();
    // The app's storage gets a subfolder of its own, apart from the scripts' pictures and the
    // snapshots in the same temporary folder.
    app = std::make_unique<App>(AppConfig{.baseUrl = "https://content.invalid", .dataDir = (folder.path() / "data").string()},
                                std::move(backends));
    app->world().RegisterScene("Stage", [](Scene& s) { s.CreateObject("title").Add<Label>("Orvella"); });
    ScenarioEnvironment environment;
    environment.scriptFolder = folder.path();
    environment.snapshotFolder = folder.path() / "shots";
    environment.onSnapshot = [this](const std::filesystem::path& file) { written.push_back(file); };
    runner = std::make_unique<ScenarioRunner>(*app, *simulated, environment, 30);
  }

  void Run(const std::string& script) { runner->Run(ParseScript(script)); }
  std::string Refusal(const std::string& script) {
    return testing::RefusalOf([&] { Run(script); });
  }

  TempFolder folder;
  std::optional<SimulatedBackends> simulated;
  std::unique_ptr<App> app;
  // Declared after the app and the simulated parts it was built over, so it is destroyed before
  // them.
  std::unique_ptr<ScenarioRunner> runner;
  std::vector<std::filesystem::path> written;
};

// For tests that need real pixels. The plain fixture stays without drawing, so that a snapshot's
// refusal can be tested there.
class DrawnScreenCommands : public ScreenCommands {
 protected:
  DrawnScreenCommands() : ScreenCommands(true) {}
};

TEST_F(ScreenCommands, ScreenSetsThePhonesScreenBeforeTheAppStarts) {
  Run("screen 270 480\n");
  EXPECT_EQ(app->world().device().screenWidth(), 270);
  EXPECT_EQ(app->world().device().screenHeight(), 480);
  // Bad sizes are tried before start, so the range is what refuses them. After start even a good
  // size is refused, for coming too late.
  for (const char* bad : {"screen 0 480", "screen 10.5 40", "screen 9000 10", "screen wide 40", "screen 10 -4"})
    EXPECT_NE(Refusal(std::string(bad) + "\n").find("whole pixels from 1 to 8192"), std::string::npos) << bad;
  Run("start Stage\n");
  EXPECT_NE(Refusal("screen 100 100\n").find("screen comes before start"), std::string::npos);
}

TEST_F(ScreenCommands, TheCameraShowsAPictureFileOfTheScriptsFolder) {
  WritePng(*Solid(4, 3, 10, 200, 30), folder.path() / "street.png");
  Run("camera street.png\n");
  ASSERT_NE(simulated->camera.Image(), nullptr);
  EXPECT_EQ(simulated->camera.Image()->width, 4);
  EXPECT_NE(Refusal("camera missing.png\n").find("missing.png"), std::string::npos);
  // An absolute path is tried as well: /dev/zero can be opened but never ends, so a reader that
  // took it whole would not return.
  EXPECT_NE(Refusal("camera /dev/zero\n").find("/dev/zero"), std::string::npos);
}

TEST_F(ScreenCommands, ASnapshotNeedsARendererThatDrawsAndAStartedApp) {
  // The same command is refused twice for different reasons: first the app has not started, then
  // it runs but its renderer draws nothing.
  EXPECT_NE(Refusal("snapshot a.png\n").find("has not started"), std::string::npos);
  Run("start Stage\n");
  EXPECT_NE(Refusal("snapshot a.png\n").find("needs a renderer that draws"), std::string::npos);
}

TEST_F(DrawnScreenCommands, ASnapshotIsThePngOfTheCurrentFrame) {
  WritePng(*Solid(8, 8, 200, 40, 40), folder.path() / "wall.png");
  Run("screen 108 192\ncamera wall.png\nstart Stage\nframes 1\nsnapshot tour/first.png\n");
  const auto file = folder.path() / "shots" / "tour" / "first.png";
  // The callback gets the full path of the written file. Nothing in the test makes the "tour"
  // folder, so the command has to.
  ASSERT_EQ(written, std::vector{file});
  const auto frame = ReadPictureFile(file);
  EXPECT_EQ(frame->width, 108);
  EXPECT_EQ(frame->height, 192);
  // The camera's wall fills the corners; the title's letters are in the middle.
  EXPECT_EQ(frame->rgba[0], 200);
  EXPECT_EQ(frame->rgba[1], 40);
  bool ink = false;
  for (int x = 30; x < 78; ++x) {
    // Row 96 is the middle of 192, and each row has 108 pixels of four bytes. For x = 30 that
    // gives (96 * 108 + 30) * 4 = 41592, and the byte after it is green. The wall's green is only
    // 40, so a value above 120 must come from the white letters.
    const std::size_t at = (96u * 108u + static_cast<std::size_t>(x)) * 4;
    ink = ink || frame->rgba[at + 1] > 120;
  }
  EXPECT_TRUE(ink) << "the label's white letters across the middle row";
}

TEST_F(DrawnScreenCommands, ASnapshotStaysInsideItsFolder) {
  Run("start Stage\n");
  // One name climbs out at once, one is absolute, and one enters a folder before climbing out.
  // From "shots" the first and the last would both land on out.png in the temporary folder, which
  // is the file checked for below.
  for (const char* name : {"../out.png", "/tmp/out.png", "a/../../out.png"})
    EXPECT_NE(Refusal(std::string("snapshot ") + name + "\n").find("relative path below the snapshot folder"),
              std::string::npos)
        << name;
  EXPECT_TRUE(written.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.png"));
}

}  // namespace
}  // namespace orvella
