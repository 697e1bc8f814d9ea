// orvella-camera-video: writes a camera video of a printed picture for the
// runner's real camera (ORVELLA_CAMERA), so a script can scan, recognise and
// track without a phone.
//
//   orvella-camera-video PICTURE OUT.avi [SECONDS]
//
// 640 x 480 at 30 frames a second (Motion JPEG, which OpenCV writes itself):
// one second of a poster-like background alone, then PICTURE held in view,
// slightly tilted, drifting slowly, with a little camera noise, for SECONDS
// (default 4). The same arguments give the same file. Exit 0, or 2 with the
// reason on standard error.
#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>
#include <optional>
#include <string>

#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace {

constexpr double kRate = 30;
const cv::Size kFrame(640, 480);

int Fail(const std::string& why) {
  std::cerr << "orvella-camera-video: " << why << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvella::dataset;
  if (argc < 3 || argc > 4) return Fail("usage: orvella-camera-video PICTURE OUT.avi [SECONDS]");
  double seconds = 4;
  if (argc == 4) {
    try {
      seconds = std::stod(argv[3]);
    } catch (const std::exception&) {
      seconds = 0;
    }
    if (!(seconds > 0 && seconds <= 60)) return Fail("SECONDS must be a number from 0 to 60");
  }
  try {
    const cv::Mat picture = cv::imread(argv[1], cv::IMREAD_COLOR);
    if (picture.empty()) return Fail(std::string("cannot read the picture ") + argv[1]);
    std::vector<std::optional<View>> views(static_cast<size_t>(kRate), std::nullopt);
    const auto held = Path({0.75, -3, 12, 0, {-12, -6}}, {0.78, 2, 16, 20, {10, 6}}, static_cast<int>(seconds * kRate));
    views.insert(views.end(), held.begin(), held.end());
    cv::VideoWriter out(argv[2], cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), kRate, kFrame);
    if (!out.isOpened()) return Fail(std::string("cannot write ") + argv[2]);
    for (const Frame& frame : Sequence(picture, MadePicture(kFrame, 99), kFrame, views, {0.5, 1.5}, 7))
      out.write(frame.image);
  } catch (const cv::Exception& e) {
    return Fail(e.what());
  }
  return 0;
}
