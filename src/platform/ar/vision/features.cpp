#include "platform/ar/vision/features.h"

#include <algorithm>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

namespace orvella::vision {

cv::Mat Grey(const cv::Mat& picture) {
  if (picture.channels() == 1) return picture;
  cv::Mat grey;
  cv::cvtColor(picture, grey, picture.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
  return grey;
}

FeatureSet DetectFeatures(const cv::Mat& picture, const FeatureOptions& options) {
  CV_Assert(!picture.empty());
  auto orb = cv::ORB::create(options.maxFeatures, options.pyramidScale, options.pyramidLevels, 31, 0, 2,
                             cv::ORB::HARRIS_SCORE, 31, options.fastThreshold);
  FeatureSet set;
  set.imageSize = picture.size();
  orb->detectAndCompute(Grey(picture), cv::noArray(), set.keypoints, set.descriptors);
  return set;
}

FeatureSet DetectReferenceFeatures(const cv::Mat& picture) {
  CV_Assert(!picture.empty());
  const double scale = double(kReferenceSide) / std::max(picture.cols, picture.rows);
  cv::Mat scaled;
  cv::resize(Grey(picture), scaled, cv::Size(), scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
  FeatureSet set = DetectFeatures(scaled);
  for (auto& k : set.keypoints) {
    // Pixel centres line up in a resize: (p + 0.5) / scale - 0.5.
    k.pt.x = static_cast<float>((k.pt.x + 0.5) / scale - 0.5);
    k.pt.y = static_cast<float>((k.pt.y + 0.5) / scale - 0.5);
    k.size = static_cast<float>(k.size / scale);
  }
  set.imageSize = picture.size();
  return set;
}

}  // namespace orvella::vision
