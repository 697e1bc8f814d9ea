#include "platform/ar/vision/target_matcher.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <opencv2/flann.hpp>

#include "platform/ar/vision/guided_matches.h"
#include "platform/ar/vision/picture_alignment.h"

namespace orvella::vision {
namespace {

// Neighbours searched per frame feature: enough to see past the best's
// copies in the reference's other views.
constexpr int kNeighbours = 5;
// Reference features closer than this share of the picture's width are one place.
constexpr float kSamePlace = 0.02f;

// Features of each reference in the index over all of them: its strongest,
// which a camera finds most often; its weaker ones only crowd the buckets a
// frame's features land in (a seventh of a thousand-target query's time)
// and are matched all the same once the reference is a candidate.
constexpr std::size_t kIndexedPerReference = 2000;

// The rows of set's most features, strongest corner first.
std::vector<int> Strongest(const FeatureSet& set, std::size_t most) {
  std::vector<int> rows(std::size_t(set.descriptors.rows));
  std::iota(rows.begin(), rows.end(), 0);
  if (rows.size() <= most) return rows;
  const auto stronger = [&](int a, int b) {
    const float ra = set.keypoints[std::size_t(a)].response, rb = set.keypoints[std::size_t(b)].response;
    return ra != rb ? ra > rb : a < b;
  };
  std::partial_sort(rows.begin(), rows.begin() + std::ptrdiff_t(most), rows.end(), stronger);
  rows.resize(most);
  return rows;
}

// Rows of descriptors that cv::flann gives back, as (row, distance) pairs.
std::vector<std::pair<int, float>> Row(const cv::Mat& indices, const cv::Mat& distances, int q, int rows) {
  std::vector<std::pair<int, float>> out;
  for (int n = 0; n < indices.cols; ++n) {
    const int row = indices.at<int>(q, n);
    if (row < 0 || row >= rows) break;
    out.emplace_back(row, float(distances.at<int>(q, n)));
  }
  return out;
}

// Key bits for an index of `descriptors`: 28 at a thousand targets, two
// fewer each time the index holds half as many. Short keys find a small, slanted or soft
// picture's farther matches but fill their buckets as the index grows, so a
// few targets get the shortest and a thousand keep their buckets small. The
// table also keeps a bit per possible key, 2^bits / 8 bytes (32 MiB a table
// at 28 bits), whatever it holds.
int LshKeyBits(int descriptors) {
  const int bits = 2 * static_cast<int>(std::ceil(std::log2(std::max(descriptors, 1)))) - 14;
  return std::clamp(bits, 16, 28);
}

// The library's hash tables draw their key bits from the calling thread's
// generator, whose state depends on what that thread drew before: from a
// fixed state, an index and a query come out the same on any thread, in any
// order (a server's request threads are reused as they come free).
class FixedRandomState {
 public:
  FixedRandomState() : saved_(cv::theRNG().state) { cv::theRNG().state = kState; }
  ~FixedRandomState() { cv::theRNG().state = saved_; }
  FixedRandomState(const FixedRandomState&) = delete;
  FixedRandomState& operator=(const FixedRandomState&) = delete;

 private:
  static constexpr std::uint64_t kState = 0xffffffff;  // the generator's own first state
  std::uint64_t saved_;
};

}  // namespace

struct TargetMatcher::Index {
  cv::Mat descriptors;  // every reference's, one after the other
  std::vector<std::pair<std::uint32_t, std::uint32_t>> owners;  // row -> reference, keypoint
  std::unique_ptr<cv::flann::Index> lsh;
};

TargetMatcher::TargetMatcher(std::vector<FeatureSet> references, std::vector<cv::Mat> pictures, MatchRules rules)
    : references_(std::move(references)), pictures_(std::move(pictures)), rules_(rules),
      index_(std::make_unique<Index>()) {
  if (!pictures_.empty() && pictures_.size() != references_.size())
    throw std::invalid_argument("a picture for each reference, or none");
  for (std::size_t r = 0; r < references_.size(); ++r)
    for (const int k : Strongest(references_[r], kIndexedPerReference))
      index_->owners.emplace_back(std::uint32_t(r), std::uint32_t(k));
  if (index_->owners.empty()) return;
  index_->descriptors.create(int(index_->owners.size()), references_[index_->owners[0].first].descriptors.cols, CV_8U);
  for (std::size_t i = 0; i < index_->owners.size(); ++i) {
    const auto [r, k] = index_->owners[i];
    references_[r].descriptors.row(int(k)).copyTo(index_->descriptors.row(int(i)));
  }
  // 6 tables, no neighbouring buckets probed: ORB's bits are far from
  // independent, so short keys fill buckets with thousands of descriptors
  // at a thousand targets, and probing costs ten times the search for a few
  // more matches. The index only ranks the references, so it may miss most
  // matches: a candidate's are found again in Verify.
  const FixedRandomState sameKeys;
  index_->lsh = std::make_unique<cv::flann::Index>(
      index_->descriptors, cv::flann::LshIndexParams(6, LshKeyBits(index_->descriptors.rows), 0),
      cvflann::FLANN_DIST_HAMMING);
}

TargetMatcher::~TargetMatcher() = default;

std::optional<std::uint32_t> TargetMatcher::Distinct(std::size_t r, const std::vector<Neighbour>& neighbours,
                                                     float ratio) const {
  if (neighbours.empty()) return std::nullopt;
  const Neighbour& best = neighbours.front();
  const auto& keypoints = references_[r].keypoints;
  const cv::Point2f at = keypoints[best.keypoint].pt;
  const float samePlace = kSamePlace * float(references_[r].imageSize.width);
  for (std::size_t n = 1; n < neighbours.size(); ++n) {
    const Neighbour& other = neighbours[n];
    if (other.sameReference && cv::norm(keypoints[other.keypoint].pt - at) <= samePlace) continue;
    if (best.distance >= ratio * other.distance) return std::nullopt;
    return best.keypoint;
  }
  // With no rival found only a close match counts.
  if (best.distance > rules_.closeAlone) return std::nullopt;
  return best.keypoint;
}

std::vector<std::size_t> TargetMatcher::Candidates(const FeatureSet& frame) const {
  cv::Mat indices, distances;
  index_->lsh->knnSearch(frame.descriptors, indices, distances, kNeighbours, cv::flann::SearchParams());
  std::vector<int> votes(references_.size(), 0);
  std::vector<Neighbour> neighbours;
  for (int q = 0; q < indices.rows; ++q) {
    const auto row = Row(indices, distances, q, int(index_->owners.size()));
    if (row.empty()) continue;
    const std::uint32_t r = index_->owners[std::size_t(row.front().first)].first;
    neighbours.clear();
    for (const auto& [i, distance] : row) {
      const auto [owner, keypoint] = index_->owners[std::size_t(i)];
      neighbours.push_back({keypoint, owner == r, distance});
    }
    // Only a close match votes: a frame without the picture passes the
    // ratio test often enough to outvote a small or slanted picture's
    // few matches with its far ones.
    if (neighbours.front().distance <= rules_.voteDistance && Distinct(r, neighbours, rules_.ratio)) ++votes[r];
  }
  std::vector<std::size_t> order(references_.size());
  std::iota(order.begin(), order.end(), 0);
  const auto tried = std::min<std::size_t>(order.size(), std::size_t(std::max(rules_.candidates, 1)));
  std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(tried), order.end(),
                    [&](std::size_t a, std::size_t b) { return votes[a] != votes[b] ? votes[a] > votes[b] : a < b; });
  order.resize(tried);
  // A runner-up with far fewer votes than the best is still tried: a
  // textured reference gathers votes from any textured background.
  std::erase_if(order, [&](std::size_t r) { return votes[r] < rules_.fewestVotes; });
  return order;
}

std::optional<HomographyFit> TargetMatcher::Verify(std::size_t r, const FeatureSet& frame) const {
  const FeatureSet& reference = references_[r];
  if (reference.descriptors.rows < 2) return std::nullopt;
  // This reference's own index of all its features, with short keys in many
  // tables: it finds most of the matches of a small, slanted or blurred
  // picture that the large index's long keys miss, at a fraction of an
  // exhaustive search's time (a twentieth with 12 tables; 20 found no more).
  cv::flann::Index own(reference.descriptors, cv::flann::LshIndexParams(12, 10, 0), cvflann::FLANN_DIST_HAMMING);
  cv::Mat indices, distances;
  own.knnSearch(frame.descriptors, indices, distances, kNeighbours, cv::flann::SearchParams());
  std::vector<cv::Point2f> refPoints, framePoints;
  std::vector<Neighbour> neighbours;
  for (int q = 0; q < indices.rows; ++q) {
    neighbours.clear();
    for (const auto& [row, distance] : Row(indices, distances, q, reference.descriptors.rows))
      neighbours.push_back({std::uint32_t(row), true, distance});
    // A wrong pair here has no other picture's feature to lose to: a
    // stricter ratio keeps out more of them.
    const auto match = Distinct(r, neighbours, rules_.ownRatio);
    if (!match) continue;
    refPoints.push_back(reference.keypoints[*match].pt);
    framePoints.push_back(frame.keypoints[std::size_t(q)].pt);
  }
  return FitHomography(refPoints, framePoints, reference.imageSize, rules_.homography);
}

std::optional<Sighting> TargetMatcher::Find(const FeatureSet& frame) const {
  if (!index_->lsh || frame.descriptors.rows < 2) return std::nullopt;
  const FixedRandomState sameAnswer;
  std::optional<Sighting> found;
  for (const std::size_t r : Candidates(frame)) {
    // A runner-up, having fewer votes, does not beat a fit this sure.
    if (found && found->inliers >= rules_.sureInliers) break;
    const auto fit = Verify(r, frame);
    if (!fit || (found && found->inliers >= fit->inliers)) continue;
    found = Sighting{r, fit->homography, {}, fit->inliers};
  }
  if (found) {
    found->homography = RefineByGuidedMatches(references_[found->reference], frame, found->homography);
    found->corners = ProjectCorners(found->homography, references_[found->reference].imageSize);
  }
  return found;
}

bool TargetMatcher::Sharpen(Sighting& seen, const cv::Mat& frame) const {
  if (seen.reference >= pictures_.size() || pictures_[seen.reference].empty()) return true;
  const cv::Size size = references_[seen.reference].imageSize;
  const auto aligned = AlignPicture(pictures_[seen.reference], size, frame, seen.homography);
  // A few matches can line up by chance in a busy frame; the picture's
  // pixels then do not follow.
  if (!aligned) return seen.inliers >= rules_.sureInliers;
  seen.homography = *aligned;
  seen.corners = ProjectCorners(*aligned, size);
  return true;
}

}  // namespace orvella::vision
