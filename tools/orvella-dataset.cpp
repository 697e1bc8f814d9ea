// orvella-dataset: writes a ground-truth sequence for recognition and
// tracking measurements.
//
//   orvella-dataset PICTURE BACKGROUND OUT_DIR [FRAMES] [SEED]
//
// OUT_DIR gets frame_NNNN.jpg (640 x 480) and truth.csv, one line a frame:
// "frame,x0,y0,x1,y1,x2,y2,x3,y3" with the picture's corners (top-left,
// top-right, bottom-right, bottom-left), or the frame's number alone when
// the picture is out of view. The picture comes in small and slanted,
// grows and turns while it faces the camera more, and leaves again; ten
// frames without it stand before and after. Blur, noise and lighting vary
// with SEED. The same arguments give the same files. Exit 0, or 2 with the
// reason on standard error.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <string>

#include "tools/dataset/warped_frame.h"

namespace {

const cv::Size kFrame(640, 480);
constexpr int kEmpty = 10;

int Fail(const std::string& why) {
  std::cerr << "orvella-dataset: " << why << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvella::dataset;
  if (argc < 4 || argc > 6) return Fail("usage: orvella-dataset PICTURE BACKGROUND OUT_DIR [FRAMES] [SEED]");
  int frames = 60;
  std::uint64_t seed = 1;
  try {
    if (argc > 4) frames = std::stoi(argv[4]);
    if (argc > 5) seed = std::stoull(argv[5]);
  } catch (const std::exception&) {
    return Fail("FRAMES and SEED are whole numbers");
  }
  if (frames < 1 || frames > 100000) return Fail("FRAMES is from 1 to 100000");
  const cv::Mat picture = cv::imread(argv[1], cv::IMREAD_COLOR), background = cv::imread(argv[2], cv::IMREAD_COLOR);
  if (picture.empty()) return Fail(std::string("cannot read the picture ") + argv[1]);
  if (background.empty()) return Fail(std::string("cannot read the background ") + argv[2]);
  const std::filesystem::path out = argv[3];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) return Fail("cannot make " + out.string() + ": " + ec.message());

  std::vector<std::optional<View>> views(kEmpty);
  const auto path = Path({0.35, -30, 55, 30, {-140, 60}}, {1.1, 25, 10, 120, {60, -20}}, frames - 1);
  views.insert(views.end(), path.begin(), path.end());
  views.resize(views.size() + kEmpty);
  cv::RNG rng(seed);
  const Effects effects{rng.uniform(0.0, 1.0), rng.uniform(0.0, 3.0), rng.uniform(0.7, 1.2), rng.uniform(-20.0, 20.0)};

  std::ofstream truth(out / "truth.csv");
  truth << "frame,x0,y0,x1,y1,x2,y2,x3,y3\n";
  const auto sequence = Sequence(picture, background, kFrame, views, effects, seed);
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%04zu.jpg", i);
    if (!cv::imwrite((out / name).string(), sequence[i].image)) return Fail("cannot write " + (out / name).string());
    truth << i;
    if (sequence[i].hasPicture)
      for (const auto& c : sequence[i].corners) truth << "," << c.x << "," << c.y;
    truth << "\n";
  }
  if (!truth.flush()) return Fail("cannot write " + (out / "truth.csv").string());
  return 0;
}
