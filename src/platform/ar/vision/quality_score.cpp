#include "platform/ar/vision/quality_score.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvella::vision {
namespace {

constexpr int kGrid = 8;
// Well over half of what a picture's views can give (about 2,600).
constexpr double kFullCount = 1500;
// A corner this strong (ORB's Harris score) stands out of a camera's noise
// and blur; the many weaker ones of a dim, soft or smooth picture are found
// in the reference but seldom again in a frame.
constexpr float kStrongResponse = 1e-5f;

}  // namespace

int QualityScore(const FeatureSet& features) {
  if (features.imageSize.area() == 0) return 0;
  std::array<int, kGrid * kGrid> cells{};
  std::size_t strong = 0;
  for (const auto& k : features.keypoints) {
    if (k.response < kStrongResponse) continue;
    ++strong;
    const int cx = std::clamp(int(k.pt.x * kGrid / features.imageSize.width), 0, kGrid - 1);
    const int cy = std::clamp(int(k.pt.y * kGrid / features.imageSize.height), 0, kGrid - 1);
    ++cells[cy * kGrid + cx];
  }
  const auto covered = std::count_if(cells.begin(), cells.end(), [](int n) { return n >= 2; });
  const double count = std::min(1.0, double(strong) / kFullCount);
  const double coverage = double(covered) / cells.size();
  return int(std::lround(50 * count + 50 * coverage));
}

}  // namespace orvella::vision
