// Sharpening a found picture's corners against its kept copy in a 640 x 480
// frame on one core, from corners about 3 px off as the features leave
// them, for a picture a third, two thirds and all of the frame's height;
// corner_error_px is the worst corner's distance from the truth after it.
#include <benchmark/benchmark.h>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/ar/vision/homography_check.h"
#include "platform/ar/vision/picture_alignment.h"
#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace orvella {
namespace {

const cv::Size kFrame(640, 480);
const cv::Size kPicture(600, 420);

void BM_AlignPicture(benchmark::State& state) {
  cv::setNumThreads(1);
  const cv::Mat picture = dataset::MadePicture(kPicture, 41);
  const cv::Mat kept = vision::AlignmentPicture(picture);
  const double scale = double(state.range(0)) / 100;
  const cv::Mat truth = dataset::ViewHomography(kPicture, kFrame, {scale, 15, 30, 40, {}});
  const auto frame =
      dataset::WarpedFrame(picture, truth, dataset::MadePicture(kFrame, 42), kFrame, {0.6, 2, 0.9, 10}, 3);
  const cv::Point2f off[] = {{3, -2}, {-2, -3}, {2, 3}, {-3, 1}};
  std::vector<cv::Point2f> from, to;
  for (int i = 0; i < 4; ++i) {
    from.push_back(vision::PictureCorners(kPicture)[i]);
    to.push_back(frame.corners[i] + off[i]);
  }
  const cv::Mat start = cv::getPerspectiveTransform(from, to);
  std::optional<cv::Mat> aligned;
  for (auto _ : state) {
    aligned = vision::AlignPicture(kept, kPicture, frame.image, start);
    benchmark::DoNotOptimize(aligned);
  }
  double worst = -1;
  if (aligned) {
    const auto corners = vision::ProjectCorners(*aligned, kPicture);
    worst = 0;
    for (int i = 0; i < 4; ++i) worst = std::max(worst, double(cv::norm(corners[i] - frame.corners[i])));
  }
  state.counters["corner_error_px"] = worst;
}
BENCHMARK(BM_AlignPicture)->Arg(33)->Arg(67)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvella
BENCHMARK_MAIN();
