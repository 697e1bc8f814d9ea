#include "platform/ar/vision/picture_alignment.h"

#include <gtest/gtest.h>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/ar/vision/homography_check.h"
#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace orvella::vision {
namespace {

const cv::Size kFrame(640, 480);
const cv::Size kPicture(600, 420);

// The homography through corners moved by offsets (frame pixels) from truth's.
cv::Mat Moved(const cv::Mat& truth, const std::array<cv::Point2f, 4>& offsets) {
  const auto at = ProjectCorners(truth, kPicture);
  std::vector<cv::Point2f> to;
  for (int i = 0; i < 4; ++i) to.push_back(at[i] + offsets[i]);
  const auto from = PictureCorners(kPicture);
  return cv::getPerspectiveTransform(std::vector<cv::Point2f>(from.begin(), from.end()), to);
}

double WorstCorner(const cv::Mat& homography, const std::array<cv::Point2f, 4>& truth) {
  const auto corners = ProjectCorners(homography, kPicture);
  double worst = 0;
  for (int i = 0; i < 4; ++i) worst = std::max(worst, double(cv::norm(corners[i] - truth[i])));
  return worst;
}

class PictureAlignment : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cv::setNumThreads(1); }

  const cv::Mat picture_ = dataset::MadePicture(kPicture, 41);
  const cv::Mat kept_ = AlignmentPicture(picture_);
  const cv::Mat background_ = dataset::MadePicture(kFrame, 42);
};

TEST_F(PictureAlignment, KeepsASmallGreyCopy) {
  EXPECT_EQ(kept_.type(), CV_8UC1);
  EXPECT_EQ(std::max(kept_.cols, kept_.rows), kAlignmentSide);
  EXPECT_EQ(AlignmentPicture(cv::Mat(100, 80, CV_8UC3, cv::Scalar(1, 2, 3))).size(), cv::Size(80, 100));
}

// Corners a few pixels off, as features leave them, come to within half a
// pixel: square on, slanted, soft and dim, and larger than the
// frame with its corners outside it.
TEST_F(PictureAlignment, BringsCornersAFewPixelsOffOntoThePicture) {
  struct Case {
    dataset::View view;
    dataset::Effects effects;
  };
  const Case cases[] = {
      {{0.8, 0, 0, 0, {}}, {}},
      {{0.5, -35, 45, 120, {-60, 30}}, {1.0, 3, 0.7, 20}},
      {{1.5, 20, 30, 60, {}}, {0.6, 2, 1.2, -20}},
  };
  const std::array<cv::Point2f, 4> off{cv::Point2f(3, -2), cv::Point2f(-2, -3), cv::Point2f(2, 3), cv::Point2f(-3, 1)};
  for (const auto& c : cases) {
    const cv::Mat truth = dataset::ViewHomography(kPicture, kFrame, c.view);
    const auto frame = dataset::WarpedFrame(picture_, truth, background_, kFrame, c.effects, 3);
    const auto aligned = AlignPicture(kept_, kPicture, frame.image, Moved(truth, off));
    ASSERT_TRUE(aligned) << "scale " << c.view.scale;
    EXPECT_LT(WorstCorner(*aligned, frame.corners), 0.5) << "scale " << c.view.scale;
  }
}

TEST_F(PictureAlignment, LeavesAStartItCannotImproveOrThatWouldMoveFar) {
  const cv::Mat truth = dataset::ViewHomography(kPicture, kFrame, {0.7, 10, 20, 0, {}});
  const auto frame = dataset::WarpedFrame(picture_, truth, background_, kFrame, {}, 3);
  // Half the picture's width off: wherever it settles, it is not a nudge.
  const float far = 0.5f * float(cv::norm(frame.corners[1] - frame.corners[0]));
  EXPECT_FALSE(AlignPicture(kept_, kPicture, frame.image, Moved(truth, {cv::Point2f(far, 0), cv::Point2f(far, 0),
                                                                        cv::Point2f(far, 0), cv::Point2f(far, 0)})));
  // Another picture where this one should be.
  const cv::Mat other = AlignmentPicture(dataset::MadePicture(kPicture, 43));
  const auto aligned = AlignPicture(other, kPicture, frame.image, truth);
  if (aligned) {
    EXPECT_LT(WorstCorner(*aligned, frame.corners), 0.1 * 300 + 10);
  }
  EXPECT_FALSE(AlignPicture(cv::Mat(), kPicture, frame.image, truth));
  // A picture too small in the frame to align.
  EXPECT_FALSE(AlignPicture(kept_, kPicture, frame.image, cv::Mat::diag(cv::Mat(cv::Vec3d(0.02, 0.02, 1)))));
}

}  // namespace
}  // namespace orvella::vision
