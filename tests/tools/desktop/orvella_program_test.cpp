// The desktop program's command line and its headless run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "platform/render/png_file.h"
#include "platform/render/still_camera_feed.h"
#include "tests/support/run_command.h"
#include "tools/desktop/desktop_options.h"

namespace orvella::testing {
namespace {

// Only the exception's type is checked, not its words. Several entries are an accepted line with
// one thing added: "--script visit.sim snaps" parses in the next test, while the same form with
// "--snapshot-every 5" is refused here.
TEST(DesktopOptions, CommandLinesThatCannotRunSayWhy) {
  const std::vector<std::vector<std::string>> refused = {
      {"--screen", "540"},
      {"--screen", "540", "wide"},
      {"--screen", "0", "960"},
      {"--headless", "out"},
      {"--headless", "--frames", "10", "--snapshot-every", "5"},
      {"--frames", "10"},
      {"out"},
      {"--headless", "--frames", "-3", "out"},
      {"--camera"},
      {"--headless", "--frames", "10", "--seconds", "5"},
      {"--seconds", "0"},
      {"--headless", "--frames", "10", "--script", "visit.sim"},
      {"--script", "visit.sim", "--seconds", "5"},
      {"--script", "visit.sim", "--snapshot-every", "5", "out"},
      {"--start", "Nowhere"},
      {"--start"},
      {"--script", "visit.sim", "--start", "Main"},
      {"--shiny"},
  };
  // The first argument labels a failure, so no entry may be an empty list. An empty command line
  // is valid anyway, as the next test shows.
  for (const auto& args : refused) EXPECT_THROW(ParseDesktopOptions(args, "demo"), UsageError) << args.front();
}

TEST(DesktopOptions, DefaultsAreThePhoneScreenAndTheDemoPack) {
  const DesktopOptions window = ParseDesktopOptions({}, "demo");
  EXPECT_EQ(window.content, "demo");
  EXPECT_EQ(window.screenWidth, 540);
  EXPECT_EQ(window.screenHeight, 960);
  EXPECT_FALSE(window.headless);
  // 0 stands for no length given: asking for it with "--seconds 0" is refused above.
  EXPECT_EQ(window.seconds, 0);
  EXPECT_EQ(window.startScene, "Home");
  EXPECT_EQ(ParseDesktopOptions({"--start", "Main"}, "demo").startScene, "Main");
  EXPECT_EQ(ParseDesktopOptions({"--seconds", "20"}, "demo").seconds, 20);
  // A bare word counts as the output folder here because a script goes with it; "out" alone is
  // refused above.
  EXPECT_EQ(ParseDesktopOptions({"--script", "visit.sim", "snaps"}, "demo").outDir, "snaps");
  // "--screen" takes two words, so "360" and "640" are used up and only the last word is left as
  // the output folder.
  const DesktopOptions headless =
      ParseDesktopOptions({"--headless", "--frames", "9", "--snapshot-every", "3", "--screen", "360", "640", "out"}, "demo");
  EXPECT_TRUE(headless.headless);
  EXPECT_EQ(headless.frames, 9);
  EXPECT_EQ(headless.snapshotEvery, 3);
  EXPECT_EQ(headless.outDir, "out");
  EXPECT_EQ(headless.screenWidth, 360);
}

// The arguments are joined in unquoted, so a path among them must hold no spaces. Error output is
// folded into the same text, which lets a failed check print what the program complained about.
int RunOrvella(const std::string& arguments, std::string& output) {
  return RunCommand(
      "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(ORVELLA_BINARY_DIR) + "/orvella " + arguments + " 2>&1", output);
}

TEST(OrvellaHeadless, RunsWithoutADisplayAndWritesEveryKthFrameShowingTheCamera) {
  TempFolder folder;
  Picture camera{8, 8, {}};
  // 64 opaque pixels of four bytes each fill the 8 by 8 picture.
  for (int i = 0; i < 64; ++i) camera.rgba.insert(camera.rgba.end(), {200, 40, 160, 255});
  WritePng(camera, folder.path() / "camera.png");
  const auto out = folder.path() / "frames";
  std::string output;
  // Seven frames with every third kept gives frames 3 and 6. The seventh is the last one and is
  // not a multiple of 3, so this also shows that the final frame gets no file of its own.
  const int code = RunOrvella("--headless --frames 7 --snapshot-every 3 --camera " + (folder.path() / "camera.png").string() +
                           " " + out.string(),
                       output);
  // With DISPLAY unset the program must not need one.
  ASSERT_EQ(code, 0) << output;
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(out)) written.push_back(entry.path().filename());
  // A directory iterator promises no order, so the names are sorted before they are compared.
  std::sort(written.begin(), written.end());
  ASSERT_EQ(written, (std::vector<std::string>{"frame-000003.png", "frame-000006.png"})) << output;
  const auto frame = ReadPictureFile(out / "frame-000006.png");
  // No "--screen" was passed, so the frame has the default size.
  ASSERT_EQ(frame->width, 540);
  ASSERT_EQ(frame->height, 960);
  // The camera's magenta shows somewhere in the frame (the home page's sheet covers the rest).
  bool cameraSeen = false;
  // The camera picture is one flat colour, so blending its neighbouring pixels while scaling gives
  // the same colour and the match can be exact.
  for (size_t i = 0; i + 3 < frame->rgba.size() && !cameraSeen; i += 4)
    cameraSeen = frame->rgba[i] == 200 && frame->rgba[i + 1] == 40 && frame->rgba[i + 2] == 160;
  EXPECT_TRUE(cameraSeen);
}

}  // namespace
}  // namespace orvella::testing
