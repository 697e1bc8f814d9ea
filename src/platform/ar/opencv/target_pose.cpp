#include "platform/ar/opencv/target_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <opencv2/calib3d.hpp>

namespace orvella {

CameraIntrinsics IntrinsicsForScreen(int width, int height, int screenWidth, int screenHeight,
                                     double fieldOfViewDegrees) {
  // The frame is scaled by `fill` to cover the screen; the scene camera's
  // focal length in screen pixels is half the screen's height over tan(fov/2).
  const double fill = std::max(static_cast<double>(screenWidth) / width, static_cast<double>(screenHeight) / height);
  const double screenFocal = screenHeight / (2 * std::tan(fieldOfViewDegrees * std::numbers::pi / 360));
  return {screenFocal / fill, width / 2.0, height / 2.0};
}

std::optional<TargetPose> PoseFromCorners(const Quad& corners, double widthMetres, double aspect,
                                          const CameraIntrinsics& camera) {
  if (widthMetres <= 0 || aspect <= 0 || camera.focal <= 0) return std::nullopt;
  // The picture in its own frame as OpenCV counts: x right, y down, z away
  // from the camera, centred.
  const float halfW = static_cast<float>(widthMetres / 2), halfH = static_cast<float>(widthMetres * aspect / 2);
  const std::vector<cv::Point3f> picture{{-halfW, -halfH, 0}, {halfW, -halfH, 0}, {halfW, halfH, 0}, {-halfW, halfH, 0}};
  const cv::Matx33d k(camera.focal, 0, camera.centreX, 0, camera.focal, camera.centreY, 0, 0, 1);
  cv::Mat rvec, tvec;
  try {
    if (!cv::solvePnP(picture, std::vector<cv::Point2f>(corners.begin(), corners.end()), k, cv::noArray(), rvec, tvec,
                      false, cv::SOLVEPNP_IPPE))
      return std::nullopt;
  } catch (const cv::Exception&) {
    return std::nullopt;
  }
  cv::Matx33d r;
  cv::Rodrigues(rvec, r);
  // Ours count y up: flipping y on both sides keeps the rotation proper.
  const auto column = [&r](int c) {
    return Vec3{static_cast<float>(r(0, c)), static_cast<float>(-r(1, c)), static_cast<float>(r(2, c))};
  };
  const Vec3 up = column(1) * -1.0f;  // the picture's y points down in OpenCV's frame
  const Vec3 forward = column(2);
  const Vec3 position{static_cast<float>(tvec.at<double>(0)), static_cast<float>(-tvec.at<double>(1)),
                      static_cast<float>(tvec.at<double>(2))};
  if (position.z <= 0) return std::nullopt;
  return TargetPose{position, Quat::RotationLookingAlong(forward, up), static_cast<float>(widthMetres)};
}

}  // namespace orvella
