// Recognition rate of the target matcher on generated 640 x 480 frames:
// reference pictures (photographs from a folder, plus posters made here)
// warped onto other photographs over scale 0.3-1.5 and tilt 0-60 degrees,
// with random turn, position, blur, noise and lighting; then false results
// on 500 frames with no target. Prints a table per scale and tilt bucket.
//
//   bench_recognition_rate [PHOTO_DIR] [PER_BUCKET]
//
// PHOTO_DIR: pictures to use, the first half as targets and the rest as
// backgrounds (default: the data folder of Debian's python3-skimage, or
// ORVELLA_PHOTOS). Without photographs, made posters and backgrounds only.
// Yardstick: >= 95 % for scale >= 0.4 and tilt <= 50; 0 false results.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "platform/ar/vision/target_matcher.h"
#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace {

using namespace orvella;

const cv::Size kFrame(640, 480);
constexpr double kScales[] = {0.3, 0.4, 0.6, 0.8, 1.0, 1.5};
constexpr double kTilts[] = {0, 20, 40, 50, 60};

// Photographs big enough to be a poster or a background, at most 1024 a side.
std::vector<cv::Mat> Photographs(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<cv::Mat> photos;
  for (const auto& f : files) {
    cv::Mat m = cv::imread(f.string(), cv::IMREAD_COLOR);
    if (m.empty() || std::min(m.cols, m.rows) < 256) continue;
    const double s = 1024.0 / std::max(m.cols, m.rows);
    if (s < 1) cv::resize(m, m, cv::Size(), s, s, cv::INTER_AREA);
    photos.push_back(m);
  }
  return photos;
}

}  // namespace

int main(int argc, char** argv) {
  cv::setNumThreads(1);
  const char* env = std::getenv("ORVELLA_PHOTOS");
  const std::filesystem::path dir = argc > 1 ? argv[1] : env ? env : "/usr/lib/python3/dist-packages/skimage/data";
  const int perBucket = argc > 2 ? std::atoi(argv[2]) : 20;

  auto photos = Photographs(dir);
  std::vector<cv::Mat> targets, backgrounds;
  for (std::size_t i = 0; i < photos.size(); ++i) (i % 2 == 0 ? targets : backgrounds).push_back(photos[i]);
  const std::size_t photoTargets = targets.size();
  for (std::uint64_t s = 0; s < 4; ++s) targets.push_back(dataset::MadePicture(cv::Size(600, 420), 500 + s));
  for (std::uint64_t s = 0; s < 4; ++s) backgrounds.push_back(dataset::MadePicture(cv::Size(800, 600), 600 + s));
  std::printf("%zu photographs from %s: %zu targets (+4 made), %zu backgrounds (+4 made)\n", photos.size(),
              dir.c_str(), photoTargets, backgrounds.size() - 4);

  std::vector<vision::FeatureSet> references;
  for (const auto& t : targets) references.push_back(vision::DetectReferenceFeatures(t));
  const vision::TargetMatcher matcher(std::move(references));
  // A background in which a target is found is a view of that target (a
  // stereo pair, a crop): it cannot stand for a scene without one.
  std::erase_if(backgrounds, [&](const cv::Mat& b) {
    return matcher.Find(vision::DetectFeatures(dataset::CoverFrame(b, kFrame), vision::kQueryFeatures)).has_value();
  });
  std::printf("%zu backgrounds without a target in them\n", backgrounds.size());

  cv::RNG rng(20261224);
  double queryMs = 0;
  int queries = 0;
  const auto find = [&](const cv::Mat& frame) {
    const auto start = std::chrono::steady_clock::now();
    auto seen = matcher.Find(vision::DetectFeatures(frame, vision::kQueryFeatures));
    queryMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++queries;
    return seen;
  };
  const auto effects = [&] {
    return dataset::Effects{rng.uniform(0.0, 1.2), rng.uniform(0.0, 4.0), rng.uniform(0.6, 1.3),
                            rng.uniform(-30.0, 30.0)};
  };

  std::printf("\nrecognised (right target, every corner within 3 px) of %d per bucket\nscale \\ tilt", perBucket);
  for (double t : kTilts) std::printf("  %5.0f", t);
  std::printf("\n");
  int goalHits = 0, goalAll = 0, goalNamed = 0, wrong = 0;
  for (double scale : kScales) {
    std::printf("%-12.1f", scale);
    for (double tilt : kTilts) {
      int hits = 0;
      for (int i = 0; i < perBucket; ++i) {
        const std::size_t which = std::size_t(rng.uniform(0, int(targets.size())));
        const cv::Mat& picture = targets[which];
        // Keep the picture's centre in view; a large one may leave the frame in part.
        const dataset::View view{scale, rng.uniform(-180.0, 180.0), tilt, rng.uniform(0.0, 360.0),
                                 cv::Point2d(rng.uniform(-120.0, 120.0), rng.uniform(-80.0, 80.0))};
        const auto frame = dataset::WarpedFrame(
            picture, dataset::ViewHomography(picture.size(), kFrame, view),
            backgrounds[std::size_t(rng.uniform(0, int(backgrounds.size())))], kFrame, effects(), rng.next());
        const auto seen = find(frame.image);
        bool right = seen && seen->reference == which;
        if (seen && seen->reference != which) ++wrong;
        if (right && scale >= 0.4 && tilt <= 50) ++goalNamed;
        for (int c = 0; right && c < 4; ++c) right = cv::norm(seen->corners[c] - frame.corners[c]) <= 3.0;
        hits += right;
      }
      std::printf("  %4.0f%%", 100.0 * hits / perBucket);
      if (scale >= 0.4 && tilt <= 50) {
        goalHits += hits;
        goalAll += perBucket;
      }
    }
    std::printf("\n");
  }
  std::printf("scale >= 0.4 and tilt <= 50: %.1f %% (%d of %d), right target named in %.1f %%; wrong target named: %d\n",
              100.0 * goalHits / goalAll, goalHits, goalAll, 100.0 * goalNamed / goalAll, wrong);

  int falseResults = 0;
  for (int i = 0; i < 500; ++i) {
    // Another part of a background each time: turned, scaled and tilted.
    const cv::Mat& back = backgrounds[std::size_t(rng.uniform(0, int(backgrounds.size())))];
    const dataset::View view{rng.uniform(1.5, 3.0), rng.uniform(-180.0, 180.0), rng.uniform(0.0, 40.0),
                             rng.uniform(0.0, 360.0), cv::Point2d(rng.uniform(-100.0, 100.0), rng.uniform(-80.0, 80.0))};
    const auto frame = dataset::WarpedFrame(back, dataset::ViewHomography(back.size(), kFrame, view), back, kFrame,
                                            effects(), rng.next());
    const auto seen = find(frame.image);
    if (seen) std::printf("false result: target %zu, %d inliers\n", seen->reference, seen->inliers);
    falseResults += seen.has_value();
  }
  std::printf("false results on 500 frames with no target: %d\n", falseResults);
  std::printf("mean time per query (features + matching, one core, %zu targets): %.1f ms\n", targets.size(),
              queryMs / queries);
  return 0;
}
