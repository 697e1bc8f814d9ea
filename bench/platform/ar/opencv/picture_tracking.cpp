// Following a printed picture in 640 x 480 frames on one core, with the
// generated ground truth beside it:
// - a tracked frame (flow, homography, smoothing): yardstick 5 ms; its
//   counter corner_error_px is the mean distance of the given corners from
//   the true ones over a second of moving, turning and tilting views
//   (yardstick 3 px);
// - a re-detection against the reference picture's features: yardstick 15 ms;
// - a still picture under camera noise: corner_jitter_px is the corners'
//   standard deviation once the filter has settled (yardstick 0.5 px).
#include <benchmark/benchmark.h>

#include <cmath>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "platform/ar/opencv/planar_tracker.h"
#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace orvella {
namespace {

constexpr double kFrameSeconds = 1.0 / 30;
const cv::Size kFrame(640, 480);

struct GreySequence {
  std::vector<cv::Mat> frames;
  std::vector<std::array<cv::Point2f, 4>> corners;
};

GreySequence Make(const std::vector<std::optional<dataset::View>>& views, const dataset::Effects& effects) {
  const cv::Mat picture = dataset::MadePicture({400, 300}, 7);
  const cv::Mat background = dataset::MadePicture({640, 480}, 31);
  GreySequence out;
  for (const dataset::Frame& f : dataset::Sequence(picture, background, kFrame, views, effects, 3)) {
    cv::Mat grey;
    cv::cvtColor(f.image, grey, cv::COLOR_BGR2GRAY);
    out.frames.push_back(grey);
    out.corners.push_back(f.corners);
  }
  return out;
}

cv::Mat ReferenceGrey() {
  cv::Mat grey;
  cv::cvtColor(dataset::MadePicture({400, 300}, 7), grey, cv::COLOR_BGR2GRAY);
  return grey;
}

// A second out and a second back: scale 0.4 to 0.9, turning 40 degrees,
// tilting up to 45, across the frame; light blur and noise.
GreySequence Moving() {
  std::vector<std::optional<dataset::View>> views =
      dataset::Path({0.4, -20, 0, 0, {-120, -40}}, {0.9, 20, 45, 30, {100, 40}}, 30);
  const auto back = dataset::Path({0.9, 20, 45, 30, {100, 40}}, {0.5, 0, 20, 120, {0, 0}}, 30);
  views.insert(views.end(), back.begin(), back.end());
  return Make(views, {0.6, 2.0});
}

double MeanCornerError(const Quad& found, const std::array<cv::Point2f, 4>& truth) {
  double sum = 0;
  for (int i = 0; i < 4; ++i) sum += std::hypot(found[i].x - truth[i].x, found[i].y - truth[i].y);
  return sum / 4;
}

void TrackedFrame(benchmark::State& state) {
  cv::setNumThreads(0);
  const GreySequence sequence = Moving();
  PlanarTracker tracker;
  tracker.SetReference(ReferenceGrey());
  double errorSum = 0;
  long measured = 0;
  size_t i = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (i == 0) {
      state.PauseTiming();
      tracker.Start(sequence.frames[0], sequence.corners[0], seconds);
      i = 1;
      state.ResumeTiming();
    }
    seconds += kFrameSeconds;
    const TrackingState now = tracker.Track(sequence.frames[i], seconds);
    // The filter's first frames still carry the recogniser's corners.
    if (IsFound(now) && i > 2) {
      errorSum += MeanCornerError(tracker.corners(), sequence.corners[i]);
      ++measured;
    }
    i = (i + 1) % sequence.frames.size();
  }
  state.counters["corner_error_px"] = measured ? errorSum / measured : -1;
}
BENCHMARK(TrackedFrame)->Unit(benchmark::kMillisecond);

void Redetection(benchmark::State& state) {
  cv::setNumThreads(0);
  const GreySequence sequence = Moving();
  PlanarTracker tracker;
  tracker.SetReference(ReferenceGrey());
  tracker.Start(sequence.frames[0], sequence.corners[0], 0);
  long found = 0, tried = 0;
  size_t i = 0;
  for (auto _ : state) {
    found += tracker.FindAgain(sequence.frames[i]);
    ++tried;
    i = (i + 1) % sequence.frames.size();
  }
  state.counters["found_share"] = static_cast<double>(found) / tried;
}
BENCHMARK(Redetection)->Unit(benchmark::kMillisecond);

void StillJitter(benchmark::State& state) {
  cv::setNumThreads(0);
  const GreySequence sequence = Make(std::vector<std::optional<dataset::View>>(90, dataset::View{0.7, 8, 20, 45, {10, 5}}),
                                     {0.8, 4.0});
  double spread = 0;
  for (auto _ : state) {
    PlanarTracker tracker;
    tracker.Start(sequence.frames[0], sequence.corners[0], 0);
    std::vector<Quad> seen;
    for (size_t i = 1; i < sequence.frames.size(); ++i) {
      tracker.Track(sequence.frames[i], i * kFrameSeconds);
      if (i >= 30) seen.push_back(tracker.corners());
    }
    double worst = 0;
    for (int c = 0; c < 4; ++c) {
      double sx = 0, sy = 0, sxx = 0, syy = 0;
      for (const Quad& q : seen) sx += q[c].x, sy += q[c].y, sxx += q[c].x * q[c].x, syy += q[c].y * q[c].y;
      const double n = static_cast<double>(seen.size());
      worst = std::max(worst, std::sqrt(std::max(0.0, sxx / n - sx * sx / n / n + syy / n - sy * sy / n / n)));
    }
    spread = worst;
  }
  state.counters["corner_jitter_px"] = spread;
}
BENCHMARK(StillJitter)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace orvella

BENCHMARK_MAIN();
