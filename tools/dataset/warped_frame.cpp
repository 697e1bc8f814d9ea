/*
 * Renders camera-like frames of a flat picture whose place in the frame is known exactly. A View
 * becomes a homography, the picture is warped by it over a background scaled to fill the frame,
 * and the effects come last, over both. The corners are projected through that same homography, so
 * they match the drawn picture. Sequence repeats this for a list of views, such as one from Path.
 */
#include "tools/dataset/warped_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/ar/vision/homography_check.h"

namespace orvella::dataset {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Works in place, in the order blur, light, noise, so the noise itself is neither blurred nor
// brightened.
void Apply(const Effects& effects, std::uint64_t seed, cv::Mat& image) {
  if (effects.blurSigma > 0) cv::GaussianBlur(image, image, cv::Size(), effects.blurSigma);
  if (effects.gain != 1 || effects.bias != 0) image.convertTo(image, -1, effects.gain, effects.bias);
  if (effects.noiseSigma > 0) {
    // Signed 16-bit values let noise go below zero and sums pass 255; the last conversion clamps
    // them, so 250 + 12 ends as 255.
    cv::Mat noise(image.size(), CV_16SC3);
    cv::RNG rng(seed);
    rng.fill(noise, cv::RNG::NORMAL, 0, effects.noiseSigma);
    cv::Mat wide;
    image.convertTo(wide, CV_16SC3);
    wide += noise;
    wide.convertTo(image, CV_8UC3);
  }
}

}  // namespace

cv::Mat ViewHomography(cv::Size picture, cv::Size frame, const View& view) {
  const double f = frame.width;
  // Plane units per picture pixel: a 400x200 picture at scale 0.5 in a frame 960 high gets 0.5 *
  // 960 / 400 = 1.2, so its longer side spans 480.
  const double s = view.scale * frame.height / std::max(picture.width, picture.height);
  // Picture pixels -> plane units centred on the picture.
  const cv::Mat toPlane = (cv::Mat_<double>(3, 3) << s, 0, -s * picture.width / 2.0, 0, s,
                           -s * picture.height / 2.0, 0, 0, 1);
  const double r = Radians(view.rotation);
  const cv::Mat roll = (cv::Mat_<double>(3, 3) << std::cos(r), -std::sin(r), 0, std::sin(r), std::cos(r), 0, 0, 0, 1);
  const double a = Radians(view.tiltAxis);
  cv::Mat tilt;
  // Rodrigues takes one vector whose direction is the axis and whose length is the angle in
  // radians.
  cv::Rodrigues(cv::Vec3d(std::cos(a), std::sin(a), 0) * Radians(view.tilt), tilt);
  // The roll acts first, so tiltAxis stays fixed to the frame and does not turn with the picture.
  const cv::Mat R = tilt * roll;
  // The plane sits at depth f, so one plane unit is one frame pixel at its centre.
  cv::Mat Rt = (cv::Mat_<double>(3, 3) << R.at<double>(0, 0), R.at<double>(0, 1), view.offset.x,
                R.at<double>(1, 0), R.at<double>(1, 1), view.offset.y, R.at<double>(2, 0), R.at<double>(2, 1), f);
  const cv::Mat K = (cv::Mat_<double>(3, 3) << f, 0, frame.width / 2.0, 0, f, frame.height / 2.0, 0, 0, 1);
  // Applied right to left: picture pixel, plane, camera, frame pixel. Rt leaves out R's third
  // column because points of the plane have z = 0.
  cv::Mat H = K * Rt * toPlane;
  return H / H.at<double>(2, 2);
}

cv::Mat CoverFrame(const cv::Mat& background, cv::Size frame) {
  // The larger ratio makes both sides reach: a 1000x500 background for a 540x960 frame takes 1.92,
  // not 0.54, becomes 1920x960 and is cut from x = 690.
  const double scale = std::max(double(frame.width) / background.cols, double(frame.height) / background.rows);
  cv::Mat scaled;
  cv::resize(background, scaled, cv::Size(), scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
  const cv::Rect cut((scaled.cols - frame.width) / 2, (scaled.rows - frame.height) / 2, frame.width, frame.height);
  cv::Mat out;
  if (scaled.channels() == 1)
    cv::cvtColor(scaled(cut), out, cv::COLOR_GRAY2BGR);
  else
    out = scaled(cut).clone();
  return out;
}

Frame WarpedFrame(const cv::Mat& picture, const cv::Mat& homography, const cv::Mat& background, cv::Size frame,
                  const Effects& effects, std::uint64_t seed) {
  Frame out;
  out.image = CoverFrame(background, frame);
  cv::Mat colour = picture;
  if (picture.channels() == 1) cv::cvtColor(picture, colour, cv::COLOR_GRAY2BGR);
  // The transparent border leaves pixels outside the warped picture as they were, so the
  // background already in out.image shows around it.
  cv::warpPerspective(colour, out.image, homography, frame, cv::INTER_AREA, cv::BORDER_TRANSPARENT);
  out.hasPicture = true;
  out.corners = vision::ProjectCorners(homography, picture.size());
  Apply(effects, seed, out.image);
  return out;
}

Frame EmptyFrame(const cv::Mat& background, cv::Size frame, const Effects& effects, std::uint64_t seed) {
  Frame out;
  out.image = CoverFrame(background, frame);
  Apply(effects, seed, out.image);
  return out;
}

std::vector<Frame> Sequence(const cv::Mat& picture, const cv::Mat& background, cv::Size frame,
                            const std::vector<std::optional<View>>& views, const Effects& effects,
                            std::uint64_t seed) {
  std::vector<Frame> frames;
  frames.reserve(views.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    const auto s = seed + i;
    frames.push_back(views[i] ? WarpedFrame(picture, ViewHomography(picture.size(), frame, *views[i]), background,
                                            frame, effects, s)
                              : EmptyFrame(background, frame, effects, s));
  }
  return frames;
}

// Gives steps + 1 views, or just from when steps is 0. Angles are mixed as plain numbers: halfway
// from 350 to 10 degrees is 180, not 0.
std::vector<std::optional<View>> Path(const View& from, const View& to, int steps) {
  std::vector<std::optional<View>> views;
  const auto mix = [](double a, double b, double t) { return a + (b - a) * t; };
  for (int i = 0; i <= steps; ++i) {
    const double t = steps == 0 ? 0 : double(i) / steps;
    views.push_back(View{mix(from.scale, to.scale, t), mix(from.rotation, to.rotation, t), mix(from.tilt, to.tilt, t),
                         mix(from.tiltAxis, to.tiltAxis, t),
                         cv::Point2d(mix(from.offset.x, to.offset.x, t), mix(from.offset.y, to.offset.y, t))});
  }
  return views;
}

}  // namespace orvella::dataset
