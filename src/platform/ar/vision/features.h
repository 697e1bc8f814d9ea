#pragma once
#include <opencv2/core.hpp>
#include <opencv2/core/types.hpp>
#include <vector>

namespace orvella::vision {

// ORB keypoints and their 32-byte binary descriptors (one row each, CV_8U)
// found in a picture of imageSize. Keypoint coordinates are in that
// picture's pixels.
struct FeatureSet {
  cv::Size imageSize;
  std::vector<cv::KeyPoint> keypoints;
  cv::Mat descriptors;
};

struct FeatureOptions {
  int maxFeatures = 2000;
  int pyramidLevels = 8;
  float pyramidScale = 1.2f;
  int fastThreshold = 20;
};

// A camera frame queried against the target index: a lower corner threshold
// than the default finds a small, blurred or dim picture's corners among the
// background's, at some cost per query.
inline constexpr FeatureOptions kQueryFeatures{2000, 8, 1.2f, 10};

// ORB over an image pyramid on a grey (CV_8UC1) or colour (BGR) picture.
// Deterministic for a given picture. Throws cv::Exception on an empty one.
FeatureSet DetectFeatures(const cv::Mat& picture, const FeatureOptions& options = {});

// The longer side a reference picture is brought to before its features are
// found, so that pictures of any resolution match alike.
inline constexpr int kReferenceSide = 480;

// A reference picture's features: the picture is scaled so its longer side
// is kReferenceSide, then ORB runs on views of it at four sizes and tilted
// four ways at two sizes; keypoints are given back in the original picture's pixels and
// imageSize is the original's.
FeatureSet DetectReferenceFeatures(const cv::Mat& picture);

// The picture as one grey channel (a copy only when it has colour).
cv::Mat Grey(const cv::Mat& picture);

}  // namespace orvella::vision
