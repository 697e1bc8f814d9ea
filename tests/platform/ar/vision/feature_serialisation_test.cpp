/*
 * Takes feature sets detected in generated pictures through two checks: a round trip as bytes, and
 * the quality score. The writer appends to a string and the reader consumes from the front of a
 * view, so sets can sit inside a longer buffer; damaged input has to raise FeatureFormatError. The
 * score tests hold textured pictures against plain, unevenly covered and faded ones. SomeFeatures
 * supplies the same reference picture to all three tests.
 */
#include "platform/ar/vision/feature_serialisation.h"

#include <gtest/gtest.h>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/ar/vision/quality_score.h"
#include "tools/dataset/made_picture.h"

namespace orvella::vision {
namespace {

FeatureSet SomeFeatures() {
  // OpenCV keeps this setting for the whole process, so it also holds for detections made after
  // this helper has run.
  cv::setNumThreads(1);
  return DetectReferenceFeatures(dataset::MadePicture(cv::Size(300, 200), 4));
}

TEST(FeatureSerialisation, ReadsBackWhatItWroteAndMovesPastIt) {
  const FeatureSet set = SomeFeatures();
  ASSERT_GT(set.keypoints.size(), 50u);
  std::string bytes;
  AppendFeatureSet(set, bytes);
  // These bytes play the part of whatever follows the set. ReadFeatureSet must advance the view by
  // exactly the set's length, leaving these four characters.
  bytes += "next";
  std::string_view in = bytes;
  const FeatureSet back = ReadFeatureSet(in);
  EXPECT_EQ(in, "next");
  EXPECT_EQ(back.imageSize, set.imageSize);
  ASSERT_EQ(back.keypoints.size(), set.keypoints.size());
  for (std::size_t i = 0; i < set.keypoints.size(); ++i) {
    EXPECT_EQ(back.keypoints[i].pt, set.keypoints[i].pt);
    EXPECT_EQ(back.keypoints[i].octave, set.keypoints[i].octave);
  }
  // The Hamming norm counts differing bits, so 0 means the descriptors came back bit for bit.
  EXPECT_EQ(cv::norm(back.descriptors, set.descriptors, cv::NORM_HAMMING), 0);
}

TEST(FeatureSerialisation, RefusesDamagedData) {
  std::string good;
  AppendFeatureSet(SomeFeatures(), good);
  std::string hugeCount;
  AppendU32(hugeCount, 100);
  AppendU32(hugeCount, 100);
  // The count promises over four billion keypoints with no data behind it, so it must be refused
  // against the bytes that remain.
  AppendU32(hugeCount, 0xffffffffu);
  std::string zeroSize(12, '\0');
  for (const std::string& bad : {good.substr(0, good.size() - 1), good.substr(0, 7), hugeCount, zeroSize}) {
    std::string_view in = bad;
    EXPECT_THROW(ReadFeatureSet(in), FeatureFormatError) << bad.size() << " bytes";
  }
}

TEST(QualityScore, TexturedPicturesScoreHighAndPlainOnesAreHard) {
  EXPECT_GE(QualityScore(SomeFeatures()), 70);
  EXPECT_LT(QualityScore(DetectReferenceFeatures(dataset::PlainPicture(cv::Size(300, 200), 4))), kHardToRecognise);
  // Texture in one corner only: plenty of features, poor coverage.
  cv::Mat corner = dataset::PlainPicture(cv::Size(600, 600), 5);
  // The textured patch covers 150 x 150 of 600 x 600 pixels, a sixteenth of the area.
  dataset::MadePicture(cv::Size(150, 150), 6).copyTo(corner(cv::Rect(0, 0, 150, 150)));
  const int cornerScore = QualityScore(DetectReferenceFeatures(corner));
  EXPECT_LT(cornerScore, QualityScore(SomeFeatures()) - 20);
  // Printed at half the contrast it is as good; faint and soft, its many
  // features are too weak for a camera's noise and blur to leave findable.
  const auto faded = [](double contrast, double blur) {
    cv::Mat m = dataset::MadePicture(cv::Size(300, 200), 4);
    if (blur > 0) cv::GaussianBlur(m, m, cv::Size(), blur);
    // Contrast shrinks around mid-grey: at 0.5 a value of 0 becomes 64, while 128 stays 128.
    m.convertTo(m, -1, contrast, 128 * (1 - contrast));
    return DetectReferenceFeatures(m);
  };
  EXPECT_GE(QualityScore(faded(0.5, 0)), 70);
  const FeatureSet faint = faded(0.3, 1.0);
  EXPECT_GT(faint.keypoints.size(), 1000u);
  EXPECT_LT(QualityScore(faint), kHardToRecognise);
}

}  // namespace
}  // namespace orvella::vision
