/*
 * Tightens a rough reference-to-frame homography with the pairs it predicts. Reference keypoints
 * are carried into the frame and hashed into a grid, and each frame keypoint takes the nearby one
 * whose descriptor differs in the fewest bits. Those pairs feed up to three fits under a shrinking
 * distance limit.
 */
#include "platform/ar/vision/guided_matches.h"

#include <cmath>
#include <opencv2/calib3d.hpp>
#include <opencv2/core/hal/hal.hpp>
#include <unordered_map>
#include <vector>

namespace orvella::vision {
namespace {

constexpr float kSearchRadius = 8;  // frame pixels around the predicted place
constexpr int kMostBits = 64;       // of 256: beyond this two features are not alike
constexpr int kFewestPairs = 12;
// Each round keeps the pairs within this distance of the last fit (pixels).
constexpr float kAgreement[] = {4, 2.5f, 1.5f};

// The x cell fills the key's high half, the y cell the low half; the unsigned cast stops a
// negative y from spilling sign bits into x. (20, -3) gives cells 2 and -1, a low half of
// 0xffffffff.
std::int64_t Cell(float x, float y) {
  return (std::int64_t(std::floor(x / kSearchRadius)) << 32) ^ std::uint32_t(std::int32_t(std::floor(y / kSearchRadius)));
}

}  // namespace

cv::Mat RefineByGuidedMatches(const FeatureSet& reference, const FeatureSet& frame, const cv::Mat& homography) {
  if (reference.keypoints.empty() || frame.keypoints.empty()) return homography;
  std::vector<cv::Point2f> from, projected;
  from.reserve(reference.keypoints.size());
  for (const auto& k : reference.keypoints) from.push_back(k.pt);
  cv::perspectiveTransform(from, projected, homography);
  std::unordered_map<std::int64_t, std::vector<int>> cells;
  for (int i = 0; i < int(projected.size()); ++i) cells[Cell(projected[i].x, projected[i].y)].push_back(i);

  std::vector<cv::Point2f> refPairs, framePairs;
  for (int q = 0; q < int(frame.keypoints.size()); ++q) {
    const cv::Point2f at = frame.keypoints[std::size_t(q)].pt;
    int best = -1, bestBits = kMostBits + 1;
    // Cells are as wide as the search radius, so these nine hold every point in reach, and farther
    // ones the distance test drops.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const auto found = cells.find(Cell(at.x + float(dx) * kSearchRadius, at.y + float(dy) * kSearchRadius));
        if (found == cells.end()) continue;
        for (int i : found->second) {
          if (cv::norm(projected[std::size_t(i)] - at) > kSearchRadius) continue;
          const int bits = cv::hal::normHamming(frame.descriptors.ptr(q), reference.descriptors.ptr(i),
                                                 frame.descriptors.cols);
          if (bits < bestBits) {
            bestBits = bits;
            best = i;
          }
        }
      }
    if (best < 0) continue;
    refPairs.push_back(from[std::size_t(best)]);
    framePairs.push_back(at);
  }

  cv::Mat fitted = homography;
  for (float within : kAgreement) {
    std::vector<cv::Point2f> carried, a, b;
    // All pairs are measured again each round, so one dropped earlier can return under a better
    // fit.
    cv::perspectiveTransform(refPairs, carried, fitted);
    for (std::size_t i = 0; i < refPairs.size(); ++i)
      if (cv::norm(carried[i] - framePairs[i]) <= within) {
        a.push_back(refPairs[i]);
        b.push_back(framePairs[i]);
      }
    if (int(a.size()) < kFewestPairs) break;
    // Method 0 is plain least squares with no outlier rejection: the distance filter above does
    // that work.
    const cv::Mat next = cv::findHomography(a, b, 0);
    if (next.empty()) break;
    fitted = next;
  }
  return fitted;
}

}  // namespace orvella::vision
