#include "platform/ar/vision/target_matcher.h"

#include <algorithm>
#include <numeric>
#include <opencv2/flann.hpp>

#include "platform/ar/vision/guided_matches.h"

namespace orvella::vision {
namespace {

// Neighbours searched per frame feature: enough to see past the best's
// copies in the reference's other views.
constexpr int kNeighbours = 5;
// Reference features closer than this share of the picture's width are one place.
constexpr float kSamePlace = 0.02f;

}  // namespace

struct TargetMatcher::Index {
  cv::Mat descriptors;  // every reference's, one after the other
  std::vector<std::pair<std::uint32_t, std::uint32_t>> owners;  // row -> reference, keypoint
  std::unique_ptr<cv::flann::Index> lsh;
};

TargetMatcher::TargetMatcher(std::vector<FeatureSet> references, MatchRules rules)
    : references_(std::move(references)), rules_(rules), index_(std::make_unique<Index>()) {
  std::vector<cv::Mat> parts;
  for (std::size_t r = 0; r < references_.size(); ++r) {
    const auto& set = references_[r];
    if (set.descriptors.empty()) continue;
    parts.push_back(set.descriptors);
    for (int k = 0; k < set.descriptors.rows; ++k) index_->owners.emplace_back(std::uint32_t(r), std::uint32_t(k));
  }
  if (parts.empty()) return;
  cv::vconcat(parts, index_->descriptors);
  // 10 tables of 28-bit keys, no neighbouring buckets probed: ORB's bits
  // are far from independent, so shorter keys fill buckets with thousands
  // of descriptors at a thousand targets, and probing costs ten times the
  // search for a few more matches.
  index_->lsh = std::make_unique<cv::flann::Index>(index_->descriptors, cv::flann::LshIndexParams(10, 28, 0),
                                                   cvflann::FLANN_DIST_HAMMING);
}

TargetMatcher::~TargetMatcher() = default;

std::optional<Sighting> TargetMatcher::Find(const FeatureSet& frame) const {
  if (!index_->lsh || frame.descriptors.rows < 2) return std::nullopt;
  cv::Mat indices, distances;
  index_->lsh->knnSearch(frame.descriptors, indices, distances, kNeighbours, cv::flann::SearchParams());

  // Per reference: pairs of (reference point, frame point).
  std::vector<std::vector<cv::Point2f>> refPoints(references_.size()), framePoints(references_.size());
  const auto valid = [&](int row) { return row >= 0 && std::size_t(row) < index_->owners.size(); };
  for (int q = 0; q < indices.rows; ++q) {
    const int best = indices.at<int>(q, 0);
    if (!valid(best)) continue;
    const auto [r, k] = index_->owners[std::size_t(best)];
    const cv::Point2f at = references_[r].keypoints[k].pt;
    // A reference holds each of its places several times (its views), so the
    // ratio test is against the nearest neighbour that is another place: of
    // another reference, or of this one but away from the best.
    int rival = -1;
    for (int n = 1; n < kNeighbours && rival < 0; ++n) {
      const int row = indices.at<int>(q, n);
      if (!valid(row)) break;
      const auto [r2, k2] = index_->owners[std::size_t(row)];
      if (r2 != r || cv::norm(references_[r2].keypoints[k2].pt - at) > kSamePlace * references_[r].imageSize.width)
        rival = n;
    }
    const float d1 = float(distances.at<int>(q, 0));
    // With no rival found only a close match counts.
    if (rival < 0 ? d1 > rules_.closeAlone : d1 >= rules_.ratio * float(distances.at<int>(q, rival))) continue;
    refPoints[r].push_back(at);
    framePoints[r].push_back(frame.keypoints[std::size_t(q)].pt);
  }

  std::vector<std::size_t> order(references_.size());
  std::iota(order.begin(), order.end(), 0);
  const auto tried = std::min<std::size_t>(order.size(), std::size_t(std::max(rules_.candidates, 1)));
  std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(tried), order.end(),
                    [&](std::size_t a, std::size_t b) {
                      return refPoints[a].size() != refPoints[b].size() ? refPoints[a].size() > refPoints[b].size()
                                                                        : a < b;
                    });
  std::optional<Sighting> found;
  for (std::size_t i = 0; i < tried; ++i) {
    const std::size_t r = order[i];
    // A runner-up with far fewer matches than the best is noise, and a
    // homography search on noise runs its every iteration.
    if (i > 0 && 2 * refPoints[r].size() < refPoints[order[0]].size()) break;
    const auto fit = FitHomography(refPoints[r], framePoints[r], references_[r].imageSize, rules_.homography);
    if (!fit || (found && found->inliers >= fit->inliers)) continue;
    found = Sighting{r, fit->homography, {}, fit->inliers};
  }
  if (found) {
    found->homography = RefineByGuidedMatches(references_[found->reference], frame, found->homography);
    found->corners = ProjectCorners(found->homography, references_[found->reference].imageSize);
  }
  return found;
}

}  // namespace orvella::vision
