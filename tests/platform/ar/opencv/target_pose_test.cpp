#include "platform/ar/opencv/target_pose.h"

#include <gtest/gtest.h>

#include <opencv2/calib3d.hpp>

namespace orvella {
namespace {

struct PoseCase {
  const char* name;
  cv::Vec3d rotation;  // Rodrigues, OpenCV's camera frame
  cv::Vec3d position;  // metres, OpenCV's camera frame
};

// The corners a camera of `k` sees of a picture 0.2 m wide and 0.15 m high.
Quad Seen(const PoseCase& c, const CameraIntrinsics& k) {
  const std::vector<cv::Point3f> picture{{-0.1f, -0.075f, 0}, {0.1f, -0.075f, 0}, {0.1f, 0.075f, 0}, {-0.1f, 0.075f, 0}};
  const cv::Matx33d camera(k.focal, 0, k.centreX, 0, k.focal, k.centreY, 0, 0, 1);
  std::vector<cv::Point2f> image;
  cv::projectPoints(picture, c.rotation, c.position, camera, cv::noArray(), image);
  return {image[0], image[1], image[2], image[3]};
}

// The pose comes back in the scene's frame (y up): position with y turned,
// and the picture's right, up and face directions.
TEST(TargetPose, CornersGiveBackThePoseTheyWereSeenFrom) {
  const CameraIntrinsics k{500, 320, 240};
  for (const PoseCase& c : {PoseCase{"facing", {0, 0, 0}, {0, 0, 1}},
                            PoseCase{"off centre, nearer", {0, 0, 0}, {0.1, -0.05, 0.6}},
                            PoseCase{"tilted back", {0.6, 0, 0}, {0, 0, 0.8}},
                            PoseCase{"turned and tilted", {0.2, -0.5, 0.4}, {-0.05, 0.05, 1.2}}}) {
    const auto pose = PoseFromCorners(Seen(c, k), 0.2, 0.75, k);
    ASSERT_TRUE(pose) << c.name;
    EXPECT_NEAR(pose->position.x, c.position[0], 1e-3) << c.name;
    EXPECT_NEAR(pose->position.y, -c.position[1], 1e-3) << c.name;
    EXPECT_NEAR(pose->position.z, c.position[2], 1e-3) << c.name;
    cv::Matx33d r;
    cv::Rodrigues(c.rotation, r);
    const Vec3 right = pose->rotation * Vec3{1, 0, 0};
    const Vec3 up = pose->rotation * Vec3{0, 1, 0};
    // The picture's x in OpenCV's frame is its right; its y (down the picture) is our -up.
    EXPECT_NEAR(right.x, r(0, 0), 1e-3) << c.name;
    EXPECT_NEAR(right.y, -r(1, 0), 1e-3) << c.name;
    EXPECT_NEAR(right.z, r(2, 0), 1e-3) << c.name;
    EXPECT_NEAR(up.x, -r(0, 1), 1e-3) << c.name;
    EXPECT_NEAR(up.y, r(1, 1), 1e-3) << c.name;
    EXPECT_NEAR(up.z, -r(2, 1), 1e-3) << c.name;
    EXPECT_FLOAT_EQ(pose->width, 0.2f);
  }
}

TEST(TargetPose, NoPoseWithoutAWidthOrACamera) {
  const CameraIntrinsics k{500, 320, 240};
  const Quad corners = Seen({"facing", {0, 0, 0}, {0, 0, 1}}, k);
  EXPECT_FALSE(PoseFromCorners(corners, 0, 0.75, k));
  EXPECT_FALSE(PoseFromCorners(corners, 0.2, 0.75, CameraIntrinsics{}));
}

// A frame shown on a screen of another shape is scaled to cover it: the
// focal length follows the scene camera's view of the shown part.
TEST(TargetPose, IntrinsicsMatchTheSceneCameraOnTheScreen) {
  // 4:3 frame on a 4:3 screen twice its size, 60 degrees: f = 240 / tan 30.
  EXPECT_NEAR(IntrinsicsForScreen(640, 480, 1280, 960, 60).focal, 415.692, 1e-3);
  // On a wide screen the frame's top and bottom are cut: it is scaled by
  // 1920 / 640 = 3, and the screen's 1080 rows see 360 of its 480.
  const CameraIntrinsics wide = IntrinsicsForScreen(640, 480, 1920, 1080, 60);
  EXPECT_NEAR(wide.focal, 540 / std::tan(M_PI / 6) / 3, 1e-3);
  EXPECT_EQ(wide.centreX, 320);
  EXPECT_EQ(wide.centreY, 240);
}

}  // namespace
}  // namespace orvella
