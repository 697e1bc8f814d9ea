/*
 * Tests how a shot description is read and how a held picture moves through the camera frame. The
 * reading tests write a small tour.shots into a temporary folder and check the parsed shots or the
 * error text. The view tests take the views from HeldViews, project the picture's corners with
 * ViewHomography and judge the positions in pixels of a 640 by 480 frame.
 */
#include "tools/dataset/camera_shots.h"

#include <fstream>
#include <gtest/gtest.h>

#include "platform/engine/temp_folder.h"

namespace orvella::dataset {
namespace {

const cv::Size kFrame(640, 480);

// Each call overwrites tour.shots in the folder. The stream is a temporary, closed at the end of
// its statement, so the text is written out before the path is returned.
std::filesystem::path Described(const TempFolder& folder, const std::string& text) {
  const auto file = folder.path() / "tour.shots";
  std::ofstream(file) << text;
  return file;
}

TEST(CameraShots, ADescriptionReadsAsShotsWithPicturesBesideIt) {
  TempFolder folder;
  const ShotList list = ReadShots(Described(folder,
                                            "# the desk first\n"
                                            "away 1\n"
                                            "\n"
                                            "show prints/poster.png 7.5   # held while it plays\n"
                                            "background ../desk.png\n"
                                            "  show shop.png 2 0.5\n"));
  // Paths compare by their parts as written, so the expected path keeps the ".." unresolved.
  EXPECT_EQ(list.background, folder.path() / "../desk.png");
  const auto& shots = list.shots;
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_TRUE(shots[0].picture.empty());
  EXPECT_EQ(shots[0].seconds, 1);
  EXPECT_EQ(shots[1].picture, folder.path() / "prints/poster.png");
  EXPECT_EQ(shots[1].seconds, 7.5);
  // The description's line gives no SCALE, so this is the default.
  EXPECT_EQ(shots[1].scale, 0.75);
  EXPECT_EQ(shots[2].picture, folder.path() / "shop.png");
  EXPECT_EQ(shots[2].scale, 0.5);
  EXPECT_TRUE(ReadShots(Described(folder, "away 1\n")).background.empty());
}

TEST(CameraShots, AFaultyDescriptionIsRefusedNamingItsLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"away 1\nshow poster.png\n", "tour.shots:2: a line is"},
      {"away 0\n", "tour.shots:1: SECONDS must be a number over 0"},
      {"away 61\n", "SECONDS must be a number over 0, at most 60"},
      {"away 1s\n", "SECONDS must be"},
      {"show poster.png 2 0.2\n", "SCALE must be a number over 0.3, at most 1.5"},
      {"hold poster.png 2\n", "a line is `away SECONDS`, `show PICTURE SECONDS [SCALE]` or `background PICTURE`"},
      {"background\naway 1\n", "tour.shots:1: `background PICTURE` names one picture"},
      {"background a.png\naway 1\nbackground b.png\n", "tour.shots:3: a second background"},
      {"# nothing\n\n", "holds no shot"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    try {
      ReadShots(Described(folder, c.text));
      ADD_FAILURE() << c.text << " was taken";
    } catch (const std::runtime_error& e) {
      // The expected text may be any part of the message, so a case can leave out the file and
      // line prefix.
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.text << ": " << e.what();
    }
  }
  EXPECT_THROW(ReadShots("/nonexistent/tour.shots"), std::runtime_error);
}

// Where the picture's corners land in the frame for view.
std::vector<cv::Point2f> Corners(const View& view, cv::Size picture) {
  // Clockwise from the top left, so corners[1] - corners[0] is the picture's top edge.
  std::vector<cv::Point2f> corners = {{0, 0},
                                      {float(picture.width), 0},
                                      {float(picture.width), float(picture.height)},
                                      {0, float(picture.height)}},
                           seen;
  cv::perspectiveTransform(corners, seen, ViewHomography(picture, kFrame, view));
  return seen;
}

bool InFrame(const std::vector<cv::Point2f>& corners) {
  for (const auto& c : corners)
    if (c.x < 0 || c.x > kFrame.width || c.y < 0 || c.y > kFrame.height) return false;
  return true;
}

TEST(CameraShots, AHeldPictureSlidesInFromOneSideIsHeldAtItsScaleAndLeavesByTheOther) {
  const cv::Size picture(600, 400);
  const Shot shot{"shop.png", 2, 0.5};
  const auto views = HeldViews(shot, 30, 0.5, kFrame.width);
  // At 30 frames a second the 0.5 s slides take 15 views each, and the 2 s hold takes 2 * 30 + 1 =
  // 61, counting both its ends.
  ASSERT_EQ(views.size(), 15u + 61u + 15u);
  for (const auto& view : views) ASSERT_TRUE(view);
  // Wholly beside the frame on the right first, on the left last.
  for (const auto& c : Corners(*views.front(), picture)) EXPECT_GT(c.x, kFrame.width);
  for (const auto& c : Corners(*views.back(), picture)) EXPECT_LT(c.x, 0);
  // Held in view between, its longer side about half the frame's height.
  for (size_t i = 15; i < 15 + 61; ++i) {
    const auto corners = Corners(*views[i], picture);
    EXPECT_TRUE(InFrame(corners)) << i;
    // The top edge is the longer side of this 600 by 400 picture: 0.5 * 480 = 240 pixels, give or
    // take 72.
    EXPECT_NEAR(cv::norm(corners[1] - corners[0]), 0.5 * kFrame.height, 0.15 * kFrame.height) << i;
  }
  // The slide moves steadily: no jump into the held view.
  for (size_t i = 1; i < views.size(); ++i)
    EXPECT_LT(cv::norm(views[i]->offset - views[i - 1]->offset), kFrame.width / 15.0 + 1) << i;
}

TEST(CameraShots, WithoutASlideThePictureIsInViewFromTheFirstFrameToTheLast) {
  const auto views = HeldViews({"poster.png", 4}, 30, 0, kFrame.width);
  // No slides, so just the hold: 4 * 30 + 1 = 121 views.
  ASSERT_EQ(views.size(), 121u);
  for (const auto& view : views) EXPECT_TRUE(view && InFrame(Corners(*view, cv::Size(600, 840))));
}

}  // namespace
}  // namespace orvella::dataset
