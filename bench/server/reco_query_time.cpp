// Time the content server takes to answer one recognition query (JPEG
// decode, features, nearest neighbours over every target, homography) for a
// 640 x 480 frame showing one of N generated posters, on one core.
// BM_RecoQuery/N with N = 10, 100, 1000 targets; "found" is 1 when the
// right poster was named. Yardstick: <= 50 ms at 1,000 targets and less
// than twice the 100-target time. BM_RecoQueryNoTarget/N: a frame of a
// poster that is not in the index.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>

#include "platform/ar/vision/picture_alignment.h"
#include "platform/ar/vision/target_index.h"
#include "server/lib/reco_index.h"
#include "server/lib/reco_query.h"
#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace orvella::server {
namespace {

const cv::Size kFrame(640, 480);
const cv::Size kPoster(480, 360);

const RecoIndex& IndexOf(int targets) {
  static std::map<int, std::unique_ptr<RecoIndex>> made;
  auto& index = made[targets];
  if (!index) {
    std::vector<vision::IndexedTarget> all(static_cast<std::size_t>(targets));
    for (int i = 0; i < targets; ++i) {
      all[std::size_t(i)].name = "poster" + std::to_string(i);
      all[std::size_t(i)].uniqueId = std::to_string(i);
      all[std::size_t(i)].imageFile = "image.png";
      all[std::size_t(i)].width = 0.3;
      const cv::Mat poster = dataset::MadePicture(kPoster, 1000 + std::uint64_t(i));
      all[std::size_t(i)].features = vision::DetectReferenceFeatures(poster);
      all[std::size_t(i)].picture = vision::AlignmentPicture(poster);
    }
    index = std::make_unique<RecoIndex>(std::move(all));
  }
  return *index;
}

std::string FrameOf(std::uint64_t seed) {
  const cv::Mat poster = dataset::MadePicture(kPoster, seed);
  const auto frame = dataset::WarpedFrame(poster, dataset::ViewHomography(kPoster, kFrame, {0.7, 20, 30, 45, {}}),
                                          dataset::MadePicture(kFrame, 77), kFrame, {0.6, 2, 1, 0});
  std::vector<unsigned char> jpeg;
  cv::imencode(".jpg", frame.image, jpeg, {cv::IMWRITE_JPEG_QUALITY, 85});
  return {jpeg.begin(), jpeg.end()};
}

void Run(benchmark::State& state, std::uint64_t posterSeed, const std::string& expected) {
  cv::setNumThreads(1);
  const RecoIndex& index = IndexOf(int(state.range(0)));
  const std::string frame = FrameOf(posterSeed);
  RecoAnswer answer;
  for (auto _ : state) {
    answer = AnswerRecoQuery(index, frame, "https://127.0.0.1");
    benchmark::DoNotOptimize(answer);
  }
  state.counters["found"] = answer.json.find(expected) != std::string::npos ? 1 : 0;
}

void BM_RecoQuery(benchmark::State& state) { Run(state, 1000 + 7, "\"poster7\""); }
void BM_RecoQueryNoTarget(benchmark::State& state) { Run(state, 5, "\"result\":null"); }

BENCHMARK(BM_RecoQuery)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RecoQueryNoTarget)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace orvella::server

BENCHMARK_MAIN();
