// Looking at video: "orvella-pack frame" writes the picture a player shows
// at a time. A recording at the camera scene's parameters of known frames,
// read back so, looks like what was recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/temp_folder.h"
#include "platform/media/ffmpeg/clip_decoder.h"
#include "platform/media/ffmpeg/mp4_writer.h"
#include "platform/render/still_camera_feed.h"
#include "tools/pack/clip_frame.h"
#include "tools/pack/pack_command_line.h"

namespace orvella {
namespace {

constexpr int kWidth = 720, kHeight = 1280;

// A drawn frame with large areas of colour and a gradient, tinted by `tint`
// so that frames of one recording differ.
Picture DrawnFrame(std::uint8_t tint) {
  Picture p{kWidth, kHeight, std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight * 4)};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* px = &p.rgba[(std::size_t(y) * kWidth + x) * 4];
      const bool left = x < kWidth / 2, upper = y < kHeight / 2;
      px[0] = upper ? tint : static_cast<std::uint8_t>(x * 255 / kWidth);
      px[1] = left ? 200 : 40;
      px[2] = upper == left ? 230 : static_cast<std::uint8_t>(y * 255 / kHeight);
      px[3] = 255;
    }
  return p;
}

// The mean difference of the colour channels, 0 to 255.
double MeanDifference(const Picture& a, const Picture& b) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  if (a.rgba.size() != b.rgba.size()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i)
    if (i % 4 != 3) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return sum / (a.rgba.size() / 4 * 3);
}

class ClipFrames : public ::testing::Test {
 protected:
  // One second of each tint, at the recording parameters of the camera scene.
  ClipFrames() {
    Mp4Writer writer(clip, RecordingFormat{kWidth, kHeight, 30, 5'909'760, 3, 48'000, 2}, 2);
    for (int f = 0; f < 60; ++f) writer.AddFrame(f < 30 ? dark : bright, f / 30.0);
    writer.Finish();
  }

  TempFolder folder;
  std::filesystem::path clip = folder.path() / "recording.mp4";
  Picture dark = DrawnFrame(20), bright = DrawnFrame(250);
};

TEST_F(ClipFrames, ARecordingReadBackLooksLikeTheFramesRecordedAtEachTime) {
  struct Case {
    double seconds;
    const Picture* recorded;
  };
  // Each second, its last frame, and past the end (the last frame stays).
  for (const Case c : {Case{0, &dark}, Case{0.99, &dark}, Case{1.0, &bright}, Case{1.5, &bright}, Case{9, &bright}}) {
    SCOPED_TRACE(c.seconds);
    const Picture shown = ClipFrameAt(clip, c.seconds);
    EXPECT_LT(MeanDifference(shown, *c.recorded), 4);
    EXPECT_GT(MeanDifference(shown, c.recorded == &dark ? bright : dark), 30) << "the other second's frame";
  }
}

TEST_F(ClipFrames, TheFrameCommandWritesThePngAndRefusesWhatItCannotRead) {
  std::ostringstream out, err;
  const auto png = folder.path() / "one.png";
  ASSERT_EQ(RunPackCommand({"frame", clip.string(), "1.25", png.string()}, out, err), 0) << err.str();
  EXPECT_LT(MeanDifference(*ReadPictureFile(png), bright), 4);

  const auto junk = folder.path() / "junk.mp4";
  std::ofstream(junk) << "no clip";
  struct Refusal {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  for (const Refusal& r : {Refusal{{"frame", clip.string(), "-1", png.string()}, 2, "from 0"},
                           Refusal{{"frame", clip.string(), "soon", png.string()}, 2, "'soon'"},
                           Refusal{{"frame", (folder.path() / "none.mp4").string(), "0", png.string()}, 1, "none.mp4"},
                           Refusal{{"frame", junk.string(), "0", png.string()}, 1, "junk.mp4"}}) {
    std::ostringstream ignored, why;
    EXPECT_EQ(RunPackCommand(r.args, ignored, why), r.code) << r.args[2];
    EXPECT_NE(why.str().find(r.says), std::string::npos) << why.str();
  }
}

}  // namespace
}  // namespace orvella
