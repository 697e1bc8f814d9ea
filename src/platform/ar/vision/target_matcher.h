#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ar/vision/features.h"
#include "platform/ar/vision/homography_check.h"

namespace orvella::vision {

// A picture found in a frame: which reference, where its corners are
// (top-left, top-right, bottom-right, bottom-left, frame pixels) and how
// many matches agreed.
struct Sighting {
  std::size_t reference = 0;
  cv::Mat homography;  // reference picture -> frame
  std::array<cv::Point2f, 4> corners;
  int inliers = 0;
};

struct MatchRules {
  float ratio = 0.85f;         // best distance / second best, per frame feature, in the index of all
  float ownRatio = 0.8f;       // the same among one candidate's own features
  float closeAlone = 40;       // bits: the most a match with no second neighbour may differ
  float voteDistance = 40;     // bits: the most a match that votes for its reference may differ
  int candidates = 2;          // references tried with a homography, most index votes first
  int fewestVotes = 2;         // index votes a reference needs to be tried
  int sureInliers = 45;        // a fit with this many ends the search
  HomographyRules homography;
};

// An approximate nearest-neighbour index (LSH) over every reference's
// strongest binary descriptors, to pick the few references a frame may show. Find is const but not safe to call from two threads
// at once: callers that share one matcher serialise their calls.
class TargetMatcher {
 public:
  // pictures: one per reference (AlignmentPicture), or none; a reference
  // with an empty one keeps the corners its features give.
  explicit TargetMatcher(std::vector<FeatureSet> references, std::vector<cv::Mat> pictures = {},
                         MatchRules rules = {});
  ~TargetMatcher();
  TargetMatcher(const TargetMatcher&) = delete;
  TargetMatcher& operator=(const TargetMatcher&) = delete;

  // The reference best seen in frame (its features from DetectFeatures), or
  // nullopt. Each frame feature votes for the reference of its nearest
  // indexed feature when that passes the ratio test against the nearest one
  // of another place; the references with most votes are matched again
  // among all their own features and checked with a robust homography, the
  // one with most inliers wins, and its homography is refitted to the
  // matches it predicts (guided_matches.h).
  std::optional<Sighting> Find(const FeatureSet& frame) const;

  // seen (from Find on frame's features) checked and sharpened against its
  // reference's picture in frame (grey or colour): its homography and
  // corners refitted to the picture's own pixels, which fix it to a fraction
  // of a pixel where features fix it to a pixel or two. False when seen is
  // to be dropped: a fit of fewer than sureInliers matches that the pixels
  // do not bear out (too few of the picture's corners follow onto the
  // frame). A reference without a picture keeps its sighting as it is. Safe
  // to call from any thread, beside a Find.
  bool Sharpen(Sighting& seen, const cv::Mat& frame) const;

  std::size_t size() const { return references_.size(); }
  const FeatureSet& reference(std::size_t i) const { return references_[i]; }

 private:
  struct Neighbour {
    std::uint32_t keypoint;
    bool sameReference;  // as the nearest one
    float distance;
  };
  // The nearest neighbour's keypoint (of reference) when it passes the
  // ratio test against the nearest one that is another place.
  std::optional<std::uint32_t> Distinct(std::size_t reference, const std::vector<Neighbour>& neighbours,
                                        float ratio) const;
  // References worth a homography search, most index votes first.
  std::vector<std::size_t> Candidates(const FeatureSet& frame) const;
  // The homography of reference in frame from matches among all its features.
  std::optional<HomographyFit> Verify(std::size_t reference, const FeatureSet& frame) const;

  struct Index;
  std::vector<FeatureSet> references_;
  std::vector<cv::Mat> pictures_;
  MatchRules rules_;
  std::unique_ptr<Index> index_;
};

}  // namespace orvella::vision
