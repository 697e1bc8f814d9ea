// orvella-camera-video: writes a camera video of printed pictures for the
// runner's real camera (ORVELLA_CAMERA), so a script can scan, recognise and
// track without a phone.
//
//   orvella-camera-video PICTURE OUT [SECONDS]
//   orvella-camera-video --shots SHOTS OUT
//
// 30 frames a second over a background (a made poster-like picture unless
// SHOTS names one), with a little camera noise. The first form, 640 x 480:
// one second of background alone, then PICTURE held in view, slightly
// tilted, drifting slowly, for SECONDS (default 4). The second, 480 x 640 as
// a phone held upright films, plays the shots SHOTS describes one after
// another (tools/dataset/camera_shots.h): each picture slides into view, is
// held and slides out. OUT ending in .mp4 is MPEG-4 video (a sixth of the
// size, for long videos), any other Motion JPEG, which OpenCV writes itself.
// The same arguments give the same file. Exit 0, or 2 with the reason on
// standard error.
#include <filesystem>
#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/dataset/camera_shots.h"
#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace {

using namespace orvella::dataset;

constexpr double kRate = 30;
constexpr double kSlideSeconds = 0.2;
const cv::Size kLandscape(640, 480);
// A phone held upright, as it films prints on a desk.
const cv::Size kUpright(480, 640);
const Effects kCamera{0.5, 1.5};

int Fail(const std::string& why) {
  std::cerr << "orvella-camera-video: " << why << "\n";
  return 2;
}

int FourCc(const std::string& out) {
  const bool mp4 = out.size() >= 4 && out.compare(out.size() - 4, 4, ".mp4") == 0;
  return mp4 ? cv::VideoWriter::fourcc('m', 'p', '4', 'v') : cv::VideoWriter::fourcc('M', 'J', 'P', 'G');
}

// Writes shots one frame at a time (a long video does not fit in memory);
// frame i's noise is seeded with 7 + i.
cv::Mat ReadPicture(const std::filesystem::path& file) {
  cv::Mat picture = cv::imread(file.string(), cv::IMREAD_COLOR);
  if (picture.empty()) throw std::runtime_error("cannot read the picture " + file.string());
  return picture;
}

void WriteShots(const ShotList& list, cv::Size frame, double slide, const std::string& out) {
  cv::VideoWriter video(out, FourCc(out), kRate, frame);
  if (!video.isOpened()) throw std::runtime_error("cannot write " + out);
  const cv::Mat background = list.background.empty() ? MadePicture(frame, 99) : ReadPicture(list.background);
  std::uint64_t seed = 7;
  for (const Shot& shot : list.shots) {
    if (shot.picture.empty()) {
      for (int i = 0; i < static_cast<int>(shot.seconds * kRate); ++i)
        video.write(EmptyFrame(background, frame, kCamera, seed++).image);
      continue;
    }
    const cv::Mat picture = ReadPicture(shot.picture);
    for (const auto& view : HeldViews(shot, kRate, slide, frame.width))
      video.write(WarpedFrame(picture, ViewHomography(picture.size(), frame, *view), background, frame, kCamera,
                              seed++)
                      .image);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 4 && std::string(argv[1]) == "--shots") {
      WriteShots(ReadShots(argv[2]), kUpright, kSlideSeconds, argv[3]);
      return 0;
    }
    if (argc < 3 || argc > 4)
      return Fail("usage: orvella-camera-video PICTURE OUT [SECONDS] | --shots SHOTS OUT");
    const double seconds = argc == 4 ? ShotNumber(argv[3], 0, kLongestShot, "SECONDS") : 4;
    WriteShots({{}, {{{}, 1}, {argv[1], seconds}}}, kLandscape, 0, argv[2]);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  return 0;
}
