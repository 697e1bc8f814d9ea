#include "platform/ar/vision/guided_matches.h"

#include <gtest/gtest.h>

#include <opencv2/core/utility.hpp>

#include "platform/ar/vision/homography_check.h"
#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace orvella::vision {
namespace {

const cv::Size kFrame(640, 480);

double WorstCorner(const cv::Mat& homography, cv::Size picture, const std::array<cv::Point2f, 4>& truth) {
  const auto corners = ProjectCorners(homography, picture);
  double worst = 0;
  for (int i = 0; i < 4; ++i) worst = std::max(worst, cv::norm(corners[i] - truth[i]));
  return worst;
}

// A first fit a few pixels off, as RANSAC on coarse keypoints leaves it, is
// brought to the picture's true corners; with no picture there, it is kept.
TEST(GuidedMatches, PullsAnOffHomographyOntoThePictureAndKeepsItWithoutOne) {
  cv::setNumThreads(1);
  const cv::Mat picture = dataset::MadePicture(cv::Size(400, 300), 21);
  const FeatureSet reference = DetectReferenceFeatures(picture);
  const cv::Mat truth = dataset::ViewHomography(picture.size(), kFrame, {0.8, 30, 40, 60, {20, -10}});
  const auto frame = dataset::WarpedFrame(picture, truth, dataset::MadePicture(kFrame, 5), kFrame, {0.8, 3, 1, 0}, 9);
  // Shifted 3 px and turned a little about the frame's centre.
  const cv::Mat nudge = (cv::Mat_<double>(3, 3) << 0.998, -0.01, 3 + 3.2 - 0.8, 0.01, 0.998, -2 - 3.2 + 0.5, 0, 0, 1);
  const cv::Mat off = nudge * truth;
  ASSERT_GT(WorstCorner(off, picture.size(), frame.corners), 4.0);

  const cv::Mat refined = RefineByGuidedMatches(reference, DetectFeatures(frame.image), off);
  EXPECT_LT(WorstCorner(refined, picture.size(), frame.corners), 1.5);

  const cv::Mat kept = RefineByGuidedMatches(reference, DetectFeatures(dataset::MadePicture(kFrame, 6)), off);
  EXPECT_LT(cv::norm(kept - off), 1e-9);
}

}  // namespace
}  // namespace orvella::vision
