// Recognition rate of the target matcher on generated 640 x 480 frames:
// reference pictures (photographs from a folder, plus posters made here)
// warped onto other photographs over scale 0.3-1.5 and tilt 0-60 degrees,
// with random turn, position, blur, noise and lighting; then false results
// on 500 frames with no target. Each found picture is checked and its
// corners sharpened against its kept copy, as the server does. Prints a table per scale and
// tilt bucket, then what the failures of the goal's views were and where
// they fall.
//
//   bench_recognition_rate [PHOTO_DIR] [PER_BUCKET]
//
// PHOTO_DIR: pictures to use, the first half as targets and the rest as
// backgrounds (default: the data folder of Debian's python3-skimage, or
// ORVELLA_PHOTOS). Without photographs, made posters and backgrounds only.
// Yardstick: >= 95 % for scale >= 0.4 and tilt <= 50; 0 false results.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "platform/ar/vision/picture_alignment.h"
#include "platform/ar/vision/quality_score.h"
#include "platform/ar/vision/target_matcher.h"
#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace {

using namespace orvella;

const cv::Size kFrame(640, 480);
constexpr double kScales[] = {0.3, 0.4, 0.6, 0.8, 1.0, 1.5};
constexpr double kTilts[] = {0, 20, 40, 50, 60};
constexpr double kCornerTolerance = 3.0;  // frame pixels, every corner

struct Photo {
  std::string name;
  cv::Mat picture;
};

// Photographs big enough to be a poster or a background, at most 1024 a side.
std::vector<Photo> Photographs(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<Photo> photos;
  for (const auto& f : files) {
    cv::Mat m = cv::imread(f.string(), cv::IMREAD_COLOR);
    if (m.empty() || std::min(m.cols, m.rows) < 256) continue;
    const double s = 1024.0 / std::max(m.cols, m.rows);
    if (s < 1) cv::resize(m, m, cv::Size(), s, s, cv::INTER_AREA);
    photos.push_back({f.filename().string(), m});
  }
  return photos;
}

enum class Outcome { kRecognised, kCornersOff, kWrongTarget, kNoResult };

struct Trial {
  double scale, tilt;
  dataset::Effects effects;
  std::size_t target;
  Outcome outcome;
  double cornerError;  // worst corner, frame pixels; 0 unless the right target was named
  bool InGoal() const { return scale >= 0.4 && tilt <= 50; }
};

Trial Judge(Trial trial, const std::optional<vision::Sighting>& seen, const std::array<cv::Point2f, 4>& truth) {
  if (!seen) {
    trial.outcome = Outcome::kNoResult;
    return trial;
  }
  if (seen->reference != trial.target) {
    trial.outcome = Outcome::kWrongTarget;
    return trial;
  }
  for (int c = 0; c < 4; ++c) trial.cornerError = std::max(trial.cornerError, cv::norm(seen->corners[c] - truth[c]));
  trial.outcome = trial.cornerError <= kCornerTolerance ? Outcome::kRecognised : Outcome::kCornersOff;
  return trial;
}

// hard: per target, whether its quality score marks it hard to recognise.
void PrintRates(const std::vector<Trial>& trials, int perBucket, const std::vector<bool>& hard) {
  std::printf("\nrecognised (right target, every corner within %.0f px) of %d per bucket\nscale \\ tilt",
              kCornerTolerance, perBucket);
  for (double t : kTilts) std::printf("  %5.0f", t);
  std::printf("\n");
  for (double scale : kScales) {
    std::printf("%-12.1f", scale);
    for (double tilt : kTilts) {
      int hits = 0;
      for (const Trial& t : trials) hits += t.scale == scale && t.tilt == tilt && t.outcome == Outcome::kRecognised;
      std::printf("  %4.0f%%", 100.0 * hits / perBucket);
    }
    std::printf("\n");
  }
  int goal = 0, hits = 0, named = 0, wrong = 0, allHits = 0, fair = 0, fairHits = 0;
  for (const Trial& t : trials) {
    wrong += t.outcome == Outcome::kWrongTarget;
    allHits += t.outcome == Outcome::kRecognised;
    if (!t.InGoal()) continue;
    ++goal;
    hits += t.outcome == Outcome::kRecognised;
    named += t.outcome == Outcome::kRecognised || t.outcome == Outcome::kCornersOff;
    if (hard[t.target]) continue;
    ++fair;
    fairHits += t.outcome == Outcome::kRecognised;
  }
  std::printf("scale >= 0.4 and tilt <= 50: %.1f %% (%d of %d), right target named in %.1f %%; wrong target named: %d\n",
              100.0 * hits / goal, hits, goal, 100.0 * named / goal, wrong);
  std::printf("  of targets not marked hard: %.1f %% (%d of %d)\n", 100.0 * fairHits / fair, fairHits, fair);
  std::printf("all views: %.1f %% (%d of %zu)\n", 100.0 * allHits / double(trials.size()), allHits, trials.size());
}

// One row per bin of the goal's views: how many, and how each ended.
void PrintBins(const char* title, const std::vector<Trial>& trials, const std::vector<std::string>& bins,
               const std::function<std::size_t(const Trial&)>& binOf) {
  std::printf("\n%-22s %6s %10s %11s %12s %10s\n", title, "views", "recognised", "corners off", "wrong target",
              "no result");
  for (std::size_t b = 0; b < bins.size(); ++b) {
    int counts[4] = {0, 0, 0, 0}, all = 0;
    for (const Trial& t : trials)
      if (t.InGoal() && binOf(t) == b) {
        ++counts[int(t.outcome)];
        ++all;
      }
    if (all == 0) continue;
    std::printf("%-22s %6d %9.1f%% %11d %12d %10d\n", bins[b].c_str(), all, 100.0 * counts[0] / all, counts[1],
                counts[2], counts[3]);
  }
}

std::size_t Bin(double value, std::initializer_list<double> edges) {
  std::size_t b = 0;
  for (double e : edges) b += value >= e;
  return b;
}

void PrintFailures(const std::vector<Trial>& trials, const std::vector<std::string>& targetNames) {
  std::printf("\nthe goal's views (scale >= 0.4, tilt <= 50) by what they had:");
  std::vector<std::string> scales, tilts;
  for (double s : kScales) scales.push_back("scale " + cv::format("%.1f", s));
  for (double t : kTilts) tilts.push_back("tilt " + cv::format("%.0f", t));
  PrintBins("", trials, scales, [](const Trial& t) { return Bin(t.scale, {0.4, 0.6, 0.8, 1.0, 1.5}); });
  PrintBins("", trials, tilts, [](const Trial& t) { return Bin(t.tilt, {20, 40, 50, 60}); });
  PrintBins("", trials, {"blur < 0.4", "blur 0.4-0.8", "blur >= 0.8"},
            [](const Trial& t) { return Bin(t.effects.blurSigma, {0.4, 0.8}); });
  PrintBins("", trials, {"noise < 1.3", "noise 1.3-2.7", "noise >= 2.7"},
            [](const Trial& t) { return Bin(t.effects.noiseSigma, {4.0 / 3, 8.0 / 3}); });
  PrintBins("", trials, {"gain < 0.8", "gain 0.8-1.0", "gain 1.0-1.15", "gain >= 1.15"},
            [](const Trial& t) { return Bin(t.effects.gain, {0.8, 1.0, 1.15}); });
  PrintBins("", trials, {"bias < -10", "bias -10-10", "bias >= 10"},
            [](const Trial& t) { return Bin(t.effects.bias, {-10, 10}); });
  PrintBins("", trials, targetNames, [](const Trial& t) { return t.target; });
  std::printf("\nworst corner of a right target named but off (goal's views):");
  PrintBins("", trials, {"within 3 px", "3-5 px", "5-10 px", "10 px or more"},
            [](const Trial& t) { return Bin(t.cornerError, {3.0 + 1e-9, 5, 10}); });
}

}  // namespace

int main(int argc, char** argv) {
  cv::setNumThreads(1);
  const char* env = std::getenv("ORVELLA_PHOTOS");
  const std::filesystem::path dir = argc > 1 ? argv[1] : env ? env : "/usr/lib/python3/dist-packages/skimage/data";
  const int perBucket = argc > 2 ? std::atoi(argv[2]) : 20;

  const auto photos = Photographs(dir);
  std::vector<cv::Mat> targets, backgrounds;
  std::vector<std::string> targetNames;
  for (std::size_t i = 0; i < photos.size(); ++i) {
    if (i % 2 == 0) targetNames.push_back(photos[i].name);
    (i % 2 == 0 ? targets : backgrounds).push_back(photos[i].picture);
  }
  const std::size_t photoTargets = targets.size();
  for (std::uint64_t s = 0; s < 4; ++s) {
    targets.push_back(dataset::MadePicture(cv::Size(600, 420), 500 + s));
    targetNames.push_back("made poster " + std::to_string(500 + s));
  }
  for (std::uint64_t s = 0; s < 4; ++s) backgrounds.push_back(dataset::MadePicture(cv::Size(800, 600), 600 + s));
  std::printf("%zu photographs from %s: %zu targets (+4 made), %zu backgrounds (+4 made)\n", photos.size(),
              dir.c_str(), photoTargets, backgrounds.size() - 4);

  std::vector<vision::FeatureSet> references;
  std::vector<cv::Mat> kept;
  std::vector<bool> hard;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    references.push_back(vision::DetectReferenceFeatures(targets[i]));
    kept.push_back(vision::AlignmentPicture(targets[i]));
    const int quality = vision::QualityScore(references.back());
    hard.push_back(quality < vision::kHardToRecognise);
    targetNames[i] += cv::format(" (%d%s)", quality, hard.back() ? ", hard" : "");
  }
  const vision::TargetMatcher matcher(std::move(references), std::move(kept));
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
    if (seen && !matcher.Sharpen(*seen, frame)) seen.reset();
    queryMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++queries;
    return seen;
  };
  const auto effects = [&] {
    const double blur = rng.uniform(0.0, 1.2), noise = rng.uniform(0.0, 4.0), gain = rng.uniform(0.6, 1.3);
    return dataset::Effects{blur, noise, gain, rng.uniform(-30.0, 30.0)};
  };

  std::vector<Trial> trials;
  for (double scale : kScales)
    for (double tilt : kTilts)
      for (int i = 0; i < perBucket; ++i) {
        const std::size_t which = std::size_t(rng.uniform(0, int(targets.size())));
        const cv::Mat& picture = targets[which];
        // Keep the picture's centre in view; a large one may leave the frame in part.
        const double turn = rng.uniform(-180.0, 180.0), axis = rng.uniform(0.0, 360.0);
        const double dx = rng.uniform(-120.0, 120.0), dy = rng.uniform(-80.0, 80.0);
        const dataset::View view{scale, turn, tilt, axis, cv::Point2d(dx, dy)};
        const Trial trial{scale, tilt, effects(), which, Outcome::kRecognised, 0};
        const cv::Mat& background = backgrounds[std::size_t(rng.uniform(0, int(backgrounds.size())))];
        const auto frame = dataset::WarpedFrame(picture, dataset::ViewHomography(picture.size(), kFrame, view),
                                                background, kFrame, trial.effects, rng.next());
        trials.push_back(Judge(trial, find(frame.image), frame.corners));
      }
  PrintRates(trials, perBucket, hard);
  PrintFailures(trials, targetNames);

  int falseResults = 0;
  for (int i = 0; i < 500; ++i) {
    // Another part of a background each time: turned, scaled and tilted.
    const cv::Mat& back = backgrounds[std::size_t(rng.uniform(0, int(backgrounds.size())))];
    const double scale = rng.uniform(1.5, 3.0), turn = rng.uniform(-180.0, 180.0), tilt = rng.uniform(0.0, 40.0);
    const double axis = rng.uniform(0.0, 360.0), dx = rng.uniform(-100.0, 100.0), dy = rng.uniform(-80.0, 80.0);
    const dataset::View view{scale, turn, tilt, axis, cv::Point2d(dx, dy)};
    const auto noTarget = effects();
    const auto frame = dataset::WarpedFrame(back, dataset::ViewHomography(back.size(), kFrame, view), back, kFrame,
                                            noTarget, rng.next());
    const auto seen = find(frame.image);
    if (seen) std::printf("false result: target %zu, %d inliers\n", seen->reference, seen->inliers);
    falseResults += seen.has_value();
  }
  std::printf("\nfalse results on 500 frames with no target: %d\n", falseResults);
  std::printf("mean time per query (features + matching, one core, %zu targets): %.1f ms\n", targets.size(),
              queryMs / queries);
  return 0;
}
