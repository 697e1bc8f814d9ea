#include "platform/ar/vision/target_matcher.h"

#include <algorithm>
#include <numeric>
#include <opencv2/flann.hpp>

namespace orvella::vision {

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
  index_->lsh->knnSearch(frame.descriptors, indices, distances, 2, cv::flann::SearchParams());

  // Per reference: pairs of (reference point, frame point).
  std::vector<std::vector<cv::Point2f>> refPoints(references_.size()), framePoints(references_.size());
  for (int q = 0; q < indices.rows; ++q) {
    const int best = indices.at<int>(q, 0), second = indices.at<int>(q, 1);
    if (best < 0 || std::size_t(best) >= index_->owners.size()) continue;
    const float d1 = float(distances.at<int>(q, 0));
    // An LSH search may find one neighbour only; then only a close one counts.
    const bool alone = second < 0 || std::size_t(second) >= index_->owners.size();
    if (alone ? d1 > rules_.closeAlone : d1 >= rules_.ratio * float(distances.at<int>(q, 1))) continue;
    const auto [r, k] = index_->owners[std::size_t(best)];
    refPoints[r].push_back(references_[r].keypoints[k].pt);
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
    found = Sighting{r, fit->homography, ProjectCorners(fit->homography, references_[r].imageSize), fit->inliers};
  }
  return found;
}

}  // namespace orvella::vision
