// A video file as the camera: the picture is the clip's frame at the time
// since the feed was made, round and round; files that are no clip are
// refused at once, and the file kind is told by name or by content.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/temp_folder.h"
#include "platform/media/ffmpeg/clip_decoder.h"
#include "platform/media/ffmpeg/video_camera_feed.h"
#include "platform/render/png_file.h"
#include "tests/platform/media/ffmpeg/numbered_clip.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using testing::FrameNumber;

constexpr int kClipRate = 10;
constexpr double kClipSeconds = 3;  // frames 0 to 29

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class VideoCameraFeedTest : public ::testing::Test {
 protected:
  VideoCameraFeedTest() { testing::WriteNumberedClip(clip, kClipSeconds, kClipRate); }

  // The number the camera shows once the frame due is decoded; -1 for none.
  int ShownAt(VideoCameraFeed& feed, double seconds) {
    now = seconds;
    EXPECT_TRUE(testing::WaitWithinLimit([&](double limit) { return feed.WaitForFrameDue(limit); }, "the camera's decoder"));
    const auto image = feed.Image();
    return image ? FrameNumber(*image) : -1;
  }

  TempFolder folder;
  std::filesystem::path clip = folder.path() / "street.mp4";
  double now = 100;  // the feed's clock, far from zero
};

TEST_F(VideoCameraFeedTest, ShowsTheFrameDueSinceItWasMadeAndLoopsAtTheEnd) {
  VideoCameraFeed feed(clip, [this] { return now; });
  EXPECT_EQ(feed.TargetPicture("poster"), nullptr) << "the film already shows what it filmed";
  struct Case {
    double elapsed;
    int frame;
  };
  // In order: the first frame, mid-clip, a jump far ahead, the last frame,
  // round to the start, and well into a later lap.
  for (const Case c : {Case{0, 0}, Case{0.45, 4}, Case{2.25, 22}, Case{2.95, 29}, Case{3.05, 0}, Case{7.55, 15}}) {
    SCOPED_TRACE(c.elapsed);
    EXPECT_EQ(ShownAt(feed, 100 + c.elapsed), c.frame);
  }
}

TEST_F(VideoCameraFeedTest, AFileThatHoldsNoClipIsRefusedAtOnce) {
  WriteBytes(folder.path() / "junk.mp4", std::string(64, 'x'));
  for (const char* name : {"missing.mp4", "junk.mp4"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(VideoCameraFeed(folder.path() / name, [] { return 0.0; }), ClipReadError);
  }
}

TEST_F(VideoCameraFeedTest, AVideoIsToldByItsExtensionOrItsFirstBytes) {
  WritePng(Picture{2, 2, std::vector<std::uint8_t>(16, 200)}, folder.path() / "still.png");
  std::filesystem::copy_file(clip, folder.path() / "street.bin");
  std::filesystem::copy_file(folder.path() / "still.png", folder.path() / "still.bin");
  WriteBytes(folder.path() / "film.dat", std::string("\x1a\x45\xdf\xa3", 4) + std::string(16, '\0'));
  WriteBytes(folder.path() / "film.raw", std::string("RIFF\x10\0\0\0AVI LIST", 16));
  WriteBytes(folder.path() / "short", "ftyp");
  struct Case {
    const char* name;
    bool video;
  };
  for (const Case c : {Case{"street.mp4", true}, Case{"CLIP.MKV", true}, Case{"a.webm", true}, Case{"a.avi", true},
                       Case{"street.bin", true}, Case{"film.dat", true}, Case{"film.raw", true},
                       Case{"still.png", false}, Case{"still.bin", false}, Case{"short", false}, Case{"missing", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsVideoFile(folder.path() / c.name), c.video);
  }
}

}  // namespace
}  // namespace orvella
