#include "platform/ar/vision/features.h"

#include <algorithm>
#include <cmath>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

namespace orvella::vision {

cv::Mat Grey(const cv::Mat& picture) {
  if (picture.channels() == 1) return picture;
  cv::Mat grey;
  cv::cvtColor(picture, grey, picture.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
  return grey;
}

namespace {

// ORB finds nothing within its 31-pixel edge threshold of a side.
constexpr int kSmallestFeatureSide = 2 * 31 + 1;

}  // namespace

FeatureSet DetectFeatures(const cv::Mat& picture, const FeatureOptions& options) {
  CV_Assert(!picture.empty());
  FeatureSet set;
  set.imageSize = picture.size();
  // Nothing to find, and ORB's pyramid cannot even be built from a strip.
  if (std::min(picture.cols, picture.rows) < kSmallestFeatureSide) return set;
  auto orb = cv::ORB::create(options.maxFeatures, options.pyramidScale, options.pyramidLevels, 31, 0, 2,
                             cv::ORB::HARRIS_SCORE, 31, options.fastThreshold);
  orb->detectAndCompute(Grey(picture), cv::noArray(), set.keypoints, set.descriptors);
  return set;
}

namespace {

// The views of a reference picture whose features go into the index: the
// picture at four sizes, so that a small print in a frame meets as many
// features as a large one and a large one features as fine as its own
// pixels (its corners then land within a pixel or two), and views tilted
// 50 degrees four ways at two sizes, since ORB follows a turn and a change
// of size but not a slant. About 2,600 features a picture in all.
struct ReferenceView {
  double scale;
  double squeeze;    // along the direction below: cos of the tilt
  double direction;  // degrees
  int features;
};
constexpr ReferenceView kReferenceViews[] = {
    {1.5, 1, 0, 600},     {1.0, 1, 0, 500},      {0.6, 1, 0, 300},      {0.36, 1, 0, 250},
    {0.8, 0.64, 0, 200},  {0.8, 0.64, 45, 200},  {0.8, 0.64, 90, 200},  {0.8, 0.64, 135, 200},
    {0.45, 0.64, 0, 120}, {0.45, 0.64, 45, 120}, {0.45, 0.64, 90, 120}, {0.45, 0.64, 135, 120},
};

cv::Matx23d ViewTransform(const ReferenceView& v, cv::Size size) {
  const double a = v.direction * CV_PI / 180, c = std::cos(a), s = std::sin(a);
  // Squeeze along the direction (rotate, scale x, rotate back), then scale.
  const cv::Matx22d r(c, -s, s, c), squeeze(v.squeeze, 0, 0, 1);
  const cv::Matx22d m = (r * squeeze * r.t()) * v.scale;
  const cv::Vec2d centre(size.width / 2.0, size.height / 2.0);
  const cv::Vec2d moved = m * centre;
  // Keep the picture's centre where the view's centre is.
  const cv::Vec2d viewCentre = centre * v.scale;
  return {m(0, 0), m(0, 1), viewCentre[0] - moved[0], m(1, 0), m(1, 1), viewCentre[1] - moved[1]};
}

}  // namespace

FeatureSet DetectReferenceFeatures(const cv::Mat& picture) {
  CV_Assert(!picture.empty());
  const double scale = double(kReferenceSide) / std::max(picture.cols, picture.rows);
  cv::Mat scaled;
  cv::resize(Grey(picture), scaled, cv::Size(), scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
  FeatureSet set;
  set.imageSize = picture.size();
  std::vector<cv::Mat> descriptors;
  for (const auto& v : kReferenceViews) {
    const cv::Matx23d A = ViewTransform(v, scaled.size());
    const cv::Size viewSize(int(std::ceil(scaled.cols * v.scale)), int(std::ceil(scaled.rows * v.scale)));
    cv::Mat view;
    cv::warpAffine(scaled, view, A, viewSize, cv::INTER_AREA, cv::BORDER_CONSTANT, cv::Scalar(0));
    // Only features inside the picture: the view's blank corners are no part of it.
    cv::Mat inside(scaled.size(), CV_8UC1, cv::Scalar(255)), mask;
    cv::warpAffine(inside, mask, A, viewSize, cv::INTER_NEAREST, cv::BORDER_CONSTANT, cv::Scalar(0));
    cv::erode(mask, mask, cv::Mat(), cv::Point(-1, -1), 8);
    auto orb = cv::ORB::create(v.features, 1.2f, 3, 31, 0, 2, cv::ORB::HARRIS_SCORE, 31, 10);
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat found;
    orb->detectAndCompute(view, mask, keypoints, found);
    cv::Matx23d back;
    cv::invertAffineTransform(A, back);
    for (auto k : keypoints) {
      const cv::Vec3d p(k.pt.x, k.pt.y, 1);
      const cv::Vec2d q = back * p;
      // Pixel centres line up in a resize: (p + 0.5) / scale - 0.5.
      k.pt = cv::Point2f(float((q[0] + 0.5) / scale - 0.5), float((q[1] + 0.5) / scale - 0.5));
      k.size = float(k.size / (scale * v.scale));
      set.keypoints.push_back(k);
    }
    if (!found.empty()) descriptors.push_back(found);
  }
  if (!descriptors.empty()) cv::vconcat(descriptors, set.descriptors);
  return set;
}

}  // namespace orvella::vision
