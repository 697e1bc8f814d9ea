#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <opencv2/core.hpp>

namespace orvella::dataset {

// How a flat picture is seen: its longer side at `scale` times the frame's
// height when faced square on, turned in its plane by rotation, tilted away
// from the camera by tilt about an in-plane axis at tiltAxis, its centre
// moved by offset (frame pixels) from the frame's centre. Degrees.
struct View {
  double scale = 1.0;
  double rotation = 0;
  double tilt = 0;
  double tiltAxis = 0;
  cv::Point2d offset;
};

// The homography (3x3, CV_64F) taking picture pixels to frame pixels for
// view, through a pinhole camera whose focal length is the frame's width.
cv::Mat ViewHomography(cv::Size picture, cv::Size frame, const View& view);

// What a camera does to a frame after the picture is in it.
struct Effects {
  double blurSigma = 0;   // Gaussian, pixels; 0 none
  double noiseSigma = 0;  // Gaussian, grey levels; 0 none
  double gain = 1;        // lighting: value * gain + bias
  double bias = 0;
};

// A frame and, when a picture is in it, that picture's corners (top-left,
// top-right, bottom-right, bottom-left) in frame pixels.
struct Frame {
  cv::Mat image;  // BGR, CV_8UC3
  bool hasPicture = false;
  std::array<cv::Point2f, 4> corners{};
};

// background cut and scaled to cover frame (centre kept).
cv::Mat CoverFrame(const cv::Mat& background, cv::Size frame);

// picture (BGR) drawn by homography over background (covering frame), then
// effects applied with noise from seed. Deterministic for equal input.
Frame WarpedFrame(const cv::Mat& picture, const cv::Mat& homography, const cv::Mat& background, cv::Size frame,
                  const Effects& effects = {}, std::uint64_t seed = 1);

// A frame of background alone, with effects.
Frame EmptyFrame(const cv::Mat& background, cv::Size frame, const Effects& effects = {}, std::uint64_t seed = 1);

// A sequence: one frame per view over the same background; a view of
// nullopt is a frame without the picture. Frame i's noise uses seed + i.
std::vector<Frame> Sequence(const cv::Mat& picture, const cv::Mat& background, cv::Size frame,
                            const std::vector<std::optional<View>>& views, const Effects& effects = {},
                            std::uint64_t seed = 1);

// Views from `from` to `to` in steps equal parts (both ends included).
std::vector<std::optional<View>> Path(const View& from, const View& to, int steps);

}  // namespace orvella::dataset
