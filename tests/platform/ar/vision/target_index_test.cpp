/*
 * Writes target indexes to bytes and reads them back, looking mainly at the small grey picture
 * stored with a target. A picture must return pixel for pixel, and a target without one must
 * return with an empty picture. The refusal test rebuilds the tail of a good index by hand, so it
 * depends on the picture being the last thing written.
 */
#include "platform/ar/vision/target_index.h"

#include <gtest/gtest.h>

#include "platform/ar/vision/feature_serialisation.h"
#include "platform/ar/vision/picture_alignment.h"

namespace orvella::vision {
namespace {

IndexedTarget Target(const std::string& name, cv::Mat picture) {
  IndexedTarget t;
  t.name = name;
  t.uniqueId = "id-" + name;
  t.metadata = "<m/>";
  t.imageFile = "image.png";
  t.width = 0.25;
  t.quality = 70;
  t.features.imageSize = cv::Size(40, 30);
  t.picture = std::move(picture);
  return t;
}

// Neighbouring pixels differ by 7 across and 3 down, so a shifted or transposed picture would not
// compare equal. At 12 x 9 the largest value is 77 + 24 = 101, well within a byte.
cv::Mat Gradient(int width, int height) {
  cv::Mat m(height, width, CV_8UC1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) m.at<unsigned char>(y, x) = static_cast<unsigned char>(x * 7 + y * 3);
  return m;
}

TEST(TargetIndex, KeepsEachTargetsPictureOrNone) {
  const auto bytes = WriteTargetIndex({Target("harbour", Gradient(12, 9)), Target("museum", cv::Mat())});
  const auto back = ReadTargetIndex(bytes);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].name, "harbour");
  EXPECT_EQ(back[0].width, 0.25);
  ASSERT_EQ(back[0].picture.size(), cv::Size(12, 9));
  EXPECT_EQ(cv::norm(back[0].picture, Gradient(12, 9), cv::NORM_INF), 0);
  EXPECT_TRUE(back[1].picture.empty());
}

// The kept picture ends the last target: its width, height and pixels.
TEST(TargetIndex, RefusesAKeptPictureOfAWrongSize) {
  const std::string good = WriteTargetIndex({Target("harbour", Gradient(4, 3))});
  // For the 4 x 3 picture this cuts 12 + 12 = 24 bytes off the end, leaving everything before its
  // width.
  const std::size_t at = good.size() - 12 - 4 * 3;  // width, height, pixel count, pixels
  std::string tooWide = good.substr(0, at), shortOfPixels = good.substr(0, at);
  AppendU32(tooWide, kAlignmentSide + 1);
  AppendU32(tooWide, 3);
  // The pixels match the declared size, so the width over the limit is the one thing wrong.
  AppendText(tooWide, std::string(std::size_t(kAlignmentSide + 1) * 3, '\0'));
  AppendU32(shortOfPixels, 4);
  AppendU32(shortOfPixels, 3);
  // A 4 x 3 picture needs 12 pixels, one more than given here.
  AppendText(shortOfPixels, std::string(11, '\0'));
  for (const auto& [what, bytes] : {std::pair{"too wide", tooWide}, std::pair{"short of pixels", shortOfPixels},
                                    std::pair{"cut short", good.substr(0, good.size() - 1)}})
    EXPECT_THROW(ReadTargetIndex(bytes), TargetIndexError) << what;
  EXPECT_EQ(ReadTargetIndex(good).size(), 1u);
}

}  // namespace
}  // namespace orvella::vision
