#include "platform/ar/opencv/opencv_camera_feed.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "platform/engine/temp_folder.h"

namespace orvella {
namespace {

// Frame i is grey level 20 * (i + 1) all over: a frame tells its number.
cv::Mat Numbered(int i) { return cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(20 * (i + 1))); }

int NumberOf(const std::shared_ptr<const Picture>& picture) {
  if (!picture) return -1;
  return (picture->rgba[0] + 10) / 20 - 1;
}

class OpenCvCameraFeedTest : public ::testing::Test {
 protected:
  std::string PictureFolder(int count) {
    const auto folder = temp_.path() / "frames";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "frame%03d.png", i);
      cv::imwrite((folder / name).string(), Numbered(i));
    }
    std::ofstream(folder / "notes.txt") << "not a picture";
    return folder.string();
  }
  std::string VideoFile(int count, double rate) {
    const std::string file = (temp_.path() / "clip.avi").string();
    cv::VideoWriter writer(file, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), rate, cv::Size(64, 48));
    EXPECT_TRUE(writer.isOpened());
    for (int i = 0; i < count; ++i) writer.write(Numbered(i));
    return file;
  }

  // The same six frames as a folder and as a video, made when asked.
  struct Source {
    const char* what;
    std::function<std::string()> make;
  };
  std::vector<Source> SixFramesAt10ASecond() {
    return {{"folder at 10 a second", [this] { return PictureFolder(6); }},
            {"video at 10 a second", [this] { return VideoFile(6, 10); }}};
  }

  double now = 5;  // the feed counts from when it was made
  OpenCvCameraFeed::Seconds clock = [this] { return now; };
  TempFolder temp_;
};

// A file or folder shows the frame due on the caller's clock and keeps the
// last one after its end.
TEST_F(OpenCvCameraFeedTest, ShowsTheFrameDueAndKeepsTheLastAfterTheEnd) {
  for (const Source& c : SixFramesAt10ASecond()) {
    now = 5;
    OpenCvCameraFeed feed(c.make(), clock, 10);
    EXPECT_EQ(NumberOf(feed.Image()), 0) << c.what;
    now = 5.25;
    EXPECT_EQ(NumberOf(feed.Image()), 2) << c.what;
    const auto same = feed.Image();
    EXPECT_EQ(feed.Image(), same) << c.what << ": no new picture until a new frame";
    now = 5.5;
    EXPECT_EQ(NumberOf(feed.Image()), 5) << c.what;
    now = 60;
    EXPECT_EQ(NumberOf(feed.Image()), 5) << c.what;
    EXPECT_EQ(feed.TargetPicture("poster"), nullptr) << c.what;
  }
}

// Looping, a file or folder starts again from its first frame after its
// end, and a late frame lands on the frame due in its pass.
TEST_F(OpenCvCameraFeedTest, ALoopedSourceShowsItsFirstFrameAgainAfterItsEnd) {
  for (const Source& c : SixFramesAt10ASecond()) {
    now = 5;
    OpenCvCameraFeed feed(c.make(), clock, 10, true);
    EXPECT_EQ(NumberOf(feed.Image()), 0) << c.what;
    now = 5.55;
    EXPECT_EQ(NumberOf(feed.Image()), 5) << c.what;
    now = 5.6;
    EXPECT_EQ(NumberOf(feed.Image()), 0) << c.what << ": the first frame again";
    now = 5.85;
    EXPECT_EQ(NumberOf(feed.Image()), 2) << c.what;
    now = 18.05;  // frame 130 is frame 4 of its pass
    EXPECT_EQ(NumberOf(feed.Image()), 4) << c.what;
  }
}

TEST_F(OpenCvCameraFeedTest, ASourceThatCannotBeOpenedIsRefusedNamingIt) {
  std::filesystem::create_directories(temp_.path() / "empty");
  for (const std::string& source : {(temp_.path() / "missing.mp4").string(), (temp_.path() / "empty").string()}) {
    try {
      OpenCvCameraFeed feed(source, clock);
      ADD_FAILURE() << source << " opened";
    } catch (const CameraOpenError& e) {
      EXPECT_NE(std::string(e.what()).find(source), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace orvella
