/*
 * Runs the matcher on synthetic camera frames: pictures warped into a background, with noise, blur
 * and brightness changes, and frames without a known picture. The fixture builds one matcher from
 * three pictures, giving it their reference features and their small alignment copies. A search
 * has two steps: Find proposes a sighting from features, then Sharpen checks and refines it
 * against the frame's pixels and may reject it. The last two tests cover a matcher without
 * features and a mismatch between references and pictures.
 */
#include "platform/ar/vision/target_matcher.h"

#include <gtest/gtest.h>

#include <opencv2/core/utility.hpp>

#include "platform/ar/vision/picture_alignment.h"
#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace orvella::vision {
namespace {

const cv::Size kFrame(640, 480);

class TargetMatcherTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cv::setNumThreads(1); }

  // References and kept pictures are pushed in the order of pictures_, so a sighting's reference
  // number is also an index into pictures_. Both lists are moved into the matcher; pictures_ stays
  // behind for the tests to warp.
  TargetMatcherTest() {
    for (std::uint64_t seed : {11, 12, 13}) pictures_.push_back(dataset::MadePicture(cv::Size(400, 300), seed));
    std::vector<FeatureSet> references;
    std::vector<cv::Mat> kept;
    for (const auto& p : pictures_) {
      references.push_back(DetectReferenceFeatures(p));
      kept.push_back(AlignmentPicture(p));
    }
    matcher_ = std::make_unique<TargetMatcher>(std::move(references), std::move(kept));
  }

  std::optional<Sighting> FindIn(const cv::Mat& frame) const {
    auto seen = matcher_->Find(DetectFeatures(frame, kQueryFeatures));
    // Sharpen changes the sighting in place. A false result means the pixels did not support it,
    // so the caller gets an empty optional, just as when Find sees nothing.
    if (seen && !matcher_->Sharpen(*seen, frame)) seen.reset();
    return seen;
  }

  std::vector<cv::Mat> pictures_;
  std::unique_ptr<TargetMatcher> matcher_;
  const cv::Mat background_ = dataset::MadePicture(kFrame, 99);
};

TEST_F(TargetMatcherTest, FindsTheRightPictureAndItsCornersInWarpedViews) {
  struct Case {
    std::size_t picture;
    dataset::View view;
    dataset::Effects effects;
  };
  const Case cases[] = {
      {0, {1.0, 0, 0, 0, {}}, {}},
      {1, {0.6, 25, 35, 30, {40, -30}}, {0.8, 4, 0.8, 10}},
      {2, {0.5, -40, 40, 120, {-60, 20}}, {0, 3, 1.2, -20}},
      {1, {1.3, 170, 20, 0, {}}, {1.0, 0, 1, 0}},
      // Small, slanted and soft: few of its matches are close enough for
      // the index over all pictures to find.
      {2, {0.45, -150, 45, 200, {-90, -40}}, {0.9, 2, 1.2, -25}},
      // Larger than the frame: its corners lie outside it.
      {0, {1.5, 30, 40, 90, {0, 0}}, {0.6, 2, 1, 0}},
  };
  for (const auto& c : cases) {
    const cv::Mat H = dataset::ViewHomography(pictures_[c.picture].size(), kFrame, c.view);
    const auto frame = dataset::WarpedFrame(pictures_[c.picture], H, background_, kFrame, c.effects, 5);
    const auto seen = FindIn(frame.image);
    // This must be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(seen) << "scale " << c.view.scale << " tilt " << c.view.tilt;
    EXPECT_EQ(seen->reference, c.picture);
    for (int i = 0; i < 4; ++i)
      EXPECT_LE(cv::norm(seen->corners[i] - frame.corners[i]), 0.5)
          << "corner " << i << " scale " << c.view.scale << " tilt " << c.view.tilt;
  }
}

// A fit its picture's pixels do not bear out is dropped unless its matches
// alone are sure; one they do is refitted to them.
TEST_F(TargetMatcherTest, APicturesPixelsConfirmAWeakFitOrDropIt) {
  const cv::Mat H = dataset::ViewHomography(pictures_[1].size(), kFrame, {0.7, 15, 20, 0, {}});
  const auto with = dataset::WarpedFrame(pictures_[1], H, background_, kFrame, {}, 5);
  const auto without = dataset::EmptyFrame(background_, kFrame);
  // The frame member is a reference, so the two warped frames above must outlive this table.
  const struct {
    const char* what;
    const cv::Mat& frame;
    int inliers;
    bool kept;
  } cases[] = {
      {"picture there, weak fit", with.image, 20, true},
      {"picture not there, weak fit", without.image, 20, false},
      {"picture not there, sure fit", without.image, 45, true},
  };
  for (const auto& c : cases) {
    // The sighting starts from the true homography, so the outcome depends on the frame and the
    // inlier count: 20 inliers need the picture's pixels to agree, while 45 stand without them.
    Sighting seen{1, H, ProjectCorners(H, pictures_[1].size()), c.inliers};
    EXPECT_EQ(matcher_->Sharpen(seen, c.frame), c.kept) << c.what;
  }
  // Built without alignment pictures, the matcher has no pixels to compare, so Sharpen must keep
  // even a fit with one inlier in a frame that lacks the picture.
  std::vector<FeatureSet> plain(1);
  plain[0].imageSize = pictures_[0].size();
  const TargetMatcher noPictures(std::move(plain));
  Sighting seen{0, H, {}, 1};
  EXPECT_TRUE(noPictures.Sharpen(seen, without.image));
}

TEST_F(TargetMatcherTest, FindsNothingWithoutAKnownPicture) {
  const cv::Mat blank(kFrame, CV_8UC3, cv::Scalar(128, 128, 128));
  EXPECT_FALSE(FindIn(blank));
  EXPECT_FALSE(FindIn(background_));
  EXPECT_FALSE(FindIn(dataset::EmptyFrame(dataset::MadePicture(kFrame, 7), kFrame, {0, 6, 1, 0}).image));
}

TEST(TargetMatcherEmpty, AMatcherWithoutFeaturesFindsNothing) {
  std::vector<FeatureSet> none(1);
  // The single reference has a size but no keypoints or descriptors, which the constructor must
  // accept.
  none[0].imageSize = cv::Size(10, 10);
  const TargetMatcher matcher(std::move(none));
  EXPECT_FALSE(matcher.Find(DetectFeatures(dataset::MadePicture(kFrame, 3))));
}

TEST(TargetMatcherEmpty, TakesAPictureForEachReferenceOrNone) {
  std::vector<FeatureSet> two(2);
  // One picture for two references is refused. Leaving the pictures out altogether is allowed, as
  // the tests above do.
  EXPECT_THROW(TargetMatcher(std::move(two), std::vector<cv::Mat>(1)), std::invalid_argument);
}

}  // namespace
}  // namespace orvella::vision
