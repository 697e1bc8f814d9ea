/*
 * Checks the planar tracker on made video frames whose true picture corners are known. A test
 * builds a list of views, where an empty one means the picture is out of sight, and renders it to
 * frames. It starts the tracker with corners for frame 0 and then feeds the rest in order, each
 * with its time in seconds. The states returned and the distance of the corners from the truth are
 * what is judged.
 */
#include "platform/ar/opencv/planar_tracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace orvella {
namespace {

constexpr double kFrameSeconds = 1.0 / 30;
const cv::Size kFrame(640, 480);

cv::Mat Grey(const cv::Mat& bgr) {
  cv::Mat grey;
  cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
  return grey;
}

// Mean distance in pixels between corners of the same index, so a quad in the right place but with
// its corners in another order still counts as wrong. A shift of (1.5, -1) on all four gives
// sqrt(3.25), about 1.8.
double MeanCornerError(const Quad& found, const std::array<cv::Point2f, 4>& truth) {
  double sum = 0;
  for (int i = 0; i < 4; ++i) sum += std::hypot(found[i].x - truth[i].x, found[i].y - truth[i].y);
  return sum / 4;
}

Quad Shifted(const std::array<cv::Point2f, 4>& corners, cv::Point2f by) {
  return {corners[0] + by, corners[1] + by, corners[2] + by, corners[3] + by};
}

struct Change {
  int frame;
  TrackingState state;
  // Lets whole lists of changes be compared at once, which checks the frame numbers along with the
  // order of states.
  bool operator==(const Change&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Change& c) {
  return out << "frame " << c.frame << ": " << static_cast<int>(c.state);
}

class PlanarTrackerTest : public ::testing::Test {
 protected:
  // Keeps OpenCV's parallel loops on one thread, so a run does not depend on how the work is
  // split. The setting holds for the whole process.
  void SetUp() override { cv::setNumThreads(1); }

  cv::Mat picture = dataset::MadePicture({400, 300}, 7);
  cv::Mat background = dataset::MadePicture({640, 480}, 31);
  PlanarTracker tracker;
};

// The picture moves and turns, leaves the frame for 0.4 s and comes back:
// detected, tracked, no pose 0.3 s after it left, detected and tracked again.
TEST_F(PlanarTrackerTest, FollowsThePictureLosesItWhenItLeavesAndFindsItAgain) {
  std::vector<std::optional<dataset::View>> views =
      dataset::Path({0.6, 0, 0, 0, {-60, 0}}, {0.7, 12, 25, 30, {50, 20}}, 20);
  const int leaves = static_cast<int>(views.size());
  // 12 frames are 0.4 s, longer than the 0.3 s after which the pose is given up; with 9 or fewer
  // the tracker would never report the loss.
  views.insert(views.end(), 12, std::nullopt);
  const int returns = static_cast<int>(views.size());
  for (const auto& view : dataset::Path({0.5, -10, 20, 90, {30, -20}}, {0.55, -5, 15, 90, {0, 0}}, 8))
    views.push_back(view);
  const std::vector<dataset::Frame> frames = dataset::Sequence(picture, background, kFrame, views, {0.6, 2.0}, 3);
  // The reference is what lets the tracker find the picture again by itself after a loss.
  tracker.SetReference(Grey(picture));

  // A recogniser's corners are a pixel or two off.
  tracker.Start(Grey(frames[0].image), Shifted(frames[0].corners, {1.5f, -1.0f}), 0);
  std::vector<Change> changes{{0, tracker.state()}};
  double worstError = 0;
  for (int i = 1; i < static_cast<int>(frames.size()); ++i) {
    const TrackingState before = tracker.state();
    const TrackingState now = tracker.Track(Grey(frames[i].image), i * kFrameSeconds);
    // Only frames where the state differs from the one before are noted, so the list also proves
    // that nothing flickered in between. While the picture is newly gone the old state is still
    // reported; hasPicture below keeps those frames out of the error.
    if (now != before) changes.push_back({i, now});
    // Followed frames, after the filter has settled from the first guess.
    if (frames[i].hasPicture && IsFound(now) && i != returns && i > 2)
      worstError = std::max(worstError, MeanCornerError(tracker.corners(), frames[i].corners));
  }
  // The frame numbered leaves - 1 is the last with the picture. For leaves = 20 the pose goes at
  // frame 29 and the picture is back at frame 32.
  const int lostAt = leaves + 9;  // 9 frames of 1/30 s: 0.3 s
  EXPECT_EQ(changes, (std::vector<Change>{{0, TrackingState::Detected},
                                          {1, TrackingState::Tracked},
                                          {lostAt, TrackingState::NoPose},
                                          {returns, TrackingState::Detected},
                                          {returns + 1, TrackingState::Tracked}}));
  EXPECT_LE(worstError, 3.0);
}

// Without a reference picture only flow follows it: once lost, it stays lost.
TEST_F(PlanarTrackerTest, WithoutAReferenceALostPictureStaysLost) {
  std::vector<std::optional<dataset::View>> views(2, dataset::View{0.6});
  views.insert(views.end(), 12, std::nullopt);
  // The picture comes back exactly where it was, so its place gives no reason for not finding it.
  views.insert(views.end(), 4, dataset::View{0.6});
  const std::vector<dataset::Frame> frames = dataset::Sequence(picture, background, kFrame, views);
  tracker.Start(Grey(frames[0].image), frames[0].corners, 0);
  for (int i = 1; i < static_cast<int>(frames.size()); ++i) tracker.Track(Grey(frames[i].image), i * kFrameSeconds);
  EXPECT_EQ(tracker.state(), TrackingState::NoPose);
}

// A still picture under camera noise: the corners given barely move.
TEST_F(PlanarTrackerTest, AStillPictureStaysStill) {
  const std::vector<std::optional<dataset::View>> views(90, dataset::View{0.7, 8, 20, 45, {10, 5}});
  const std::vector<dataset::Frame> frames = dataset::Sequence(picture, background, kFrame, views, {0.8, 4.0}, 11);
  tracker.Start(Grey(frames[0].image), frames[0].corners, 0);
  std::vector<Quad> seen;
  for (int i = 1; i < static_cast<int>(frames.size()); ++i) {
    ASSERT_TRUE(IsFound(tracker.Track(Grey(frames[i].image), i * kFrameSeconds))) << "frame " << i;
    // The first 29 tracked frames give the filter time to settle; frames 30 to 89 leave 60 quads
    // to measure.
    if (i >= 30) seen.push_back(tracker.corners());
  }
  for (int c = 0; c < 4; ++c) {
    double sx = 0, sy = 0, sxx = 0, syy = 0;
    for (const Quad& q : seen) {
      sx += q[c].x, sy += q[c].y, sxx += q[c].x * q[c].x, syy += q[c].y * q[c].y;
    }
    const double n = static_cast<double>(seen.size());
    // Root of the variance in x plus the variance in y. Rounding can bring the sum slightly below
    // zero for a corner that hardly moves, and max keeps the root from becoming NaN. A corner
    // switching evenly between x = 100 and 101 has a spread of 0.5, just within the limit.
    const double spread = std::sqrt(std::max(0.0, sxx / n - sx * sx / n / n + syy / n - sy * sy / n / n));
    EXPECT_LE(spread, 0.5) << "corner " << c;
    // A quad that stands still in the wrong place would pass the spread check, so the last one is
    // also held against the truth.
    EXPECT_LE(MeanCornerError(seen.back(), frames.back().corners), 3.0);
  }
}

}  // namespace
}  // namespace orvella
