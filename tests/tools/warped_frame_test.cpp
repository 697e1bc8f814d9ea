/*
 * Checks the geometry of made camera frames: ViewHomography places a picture in a frame,
 * WarpedFrame draws it there and reports its corners, and Sequence does this for a list of views.
 * Corners come in the order top-left, top-right, bottom-right, bottom-left of the picture itself,
 * whichever way it is turned.
 */
#include "tools/dataset/warped_frame.h"

#include <gtest/gtest.h>

#include "tools/dataset/made_picture.h"

namespace orvella::dataset {
namespace {

const cv::Size kFrame(640, 480);

TEST(WarpedFrame, AFacingViewCentresThePictureAtItsScale) {
  const cv::Mat picture = MadePicture(cv::Size(400, 200), 1);
  // The 400 x 200 picture gets a longer side of 0.5 x 480 = 240 pixels and a shorter one of 120.
  // Around the middle 320, 240 this spans x 200 to 440 and y 180 to 300.
  const cv::Mat H = ViewHomography(picture.size(), kFrame, {0.5, 0, 0, 0, {}});
  const auto frame = WarpedFrame(picture, H, cv::Mat(kFrame, CV_8UC3, cv::Scalar::all(0)), kFrame);
  // Longer side at half the frame's height, centred.
  const std::array<cv::Point2f, 4> expected = {cv::Point2f(200, 180), cv::Point2f(440, 180), cv::Point2f(440, 300),
                                               cv::Point2f(200, 300)};
  for (int i = 0; i < 4; ++i) EXPECT_LE(cv::norm(frame.corners[i] - expected[i]), 0.01) << i;
  // The picture's middle lands in the frame's middle.
  const cv::Vec3b middle = picture.at<cv::Vec3b>(100, 200), seen = frame.image.at<cv::Vec3b>(240, 320);
  // Subtracting cv::Vec3b values would clip negative differences to 0, so both colours are widened
  // to int first.
  EXPECT_LE(cv::norm(cv::Vec3i(middle) - cv::Vec3i(seen)), 40);
}

TEST(WarpedFrame, TiltAndTurnKeepTheCornersOrderAndShrinkTheFarSide) {
  const cv::Size picture(300, 300);
  for (double axis : {0.0, 90.0}) {
    const cv::Mat H = ViewHomography(picture, kFrame, {0.6, 0, 50, axis, {}});
    const auto c = WarpedFrame(MadePicture(picture, 2), H, MadePicture(kFrame, 3), kFrame).corners;
    // Tilted about the x axis the top and bottom sides differ; about y, the left and right.
    const double a = axis == 0 ? cv::norm(c[1] - c[0]) : cv::norm(c[3] - c[0]);
    const double b = axis == 0 ? cv::norm(c[2] - c[3]) : cv::norm(c[2] - c[1]);
    // The longer side is divided by the shorter, so the test does not depend on which side the
    // tilt moves away.
    EXPECT_GT(std::max(a, b) / std::min(a, b), 1.2) << axis;
  }
  const auto turned = WarpedFrame(MadePicture(picture, 2), ViewHomography(picture, kFrame, {0.6, 90, 0, 0, {}}),
                                  MadePicture(kFrame, 3), kFrame)
                          .corners;
  // A quarter turn clockwise on screen puts the top-left corner top-right.
  EXPECT_GT(turned[0].x, 320);
  EXPECT_LT(turned[0].y, 240);
}

TEST(WarpedFrame, ASequenceLeavesThePictureOutWhereAViewIsMissingAndRepeatsItself) {
  const cv::Mat picture = MadePicture(cv::Size(200, 150), 4), background = MadePicture(kFrame, 5);
  // Two steps give three views, as both ends are included; with the missing view put in front the
  // sequence has four frames.
  auto views = Path({0.4, 0, 0, 0, {}}, {0.8, 30, 30, 0, {}}, 2);
  views.insert(views.begin(), std::nullopt);
  const Effects effects{0.5, 3, 0.9, 5};
  const auto first = Sequence(picture, background, kFrame, views, effects, 9);
  const auto again = Sequence(picture, background, kFrame, views, effects, 9);
  ASSERT_EQ(first.size(), 4u);
  EXPECT_FALSE(first[0].hasPicture);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(first[i].hasPicture);
  EXPECT_LT(cv::norm(first[1].corners[1] - first[1].corners[0]), cv::norm(first[3].corners[1] - first[3].corners[0]));
  // The largest pixel difference must be 0: equal arguments give equal images, effects included.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(cv::norm(first[i].image, again[i].image, cv::NORM_INF), 0) << i;
}

}  // namespace
}  // namespace orvella::dataset
