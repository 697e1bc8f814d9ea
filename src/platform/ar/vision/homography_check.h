#pragma once
#include <array>
#include <optional>
#include <vector>

#include <opencv2/core.hpp>

namespace orvella::vision {

// The corners of a picture of size: top-left, top-right, bottom-right,
// bottom-left, in its own pixels.
std::array<cv::Point2f, 4> PictureCorners(cv::Size size);

// Those corners carried by homography (3x3, CV_64F).
std::array<cv::Point2f, 4> ProjectCorners(const cv::Mat& homography, cv::Size size);

struct HomographyFit {
  cv::Mat homography;               // reference picture -> frame, 3x3 CV_64F
  std::vector<unsigned char> inlierMask;  // one per point pair
  int inliers = 0;
};

struct HomographyRules {
  int minInliers = 15;
  double reprojectionError = 3.0;   // pixels, in the frame
  double minInlierShare = 0.1;      // of the pairs given
  double minArea = 400;             // of the projected picture, in frame pixels
};

// A robust (MAGSAC++) homography from reference points to frame points (pairs at equal
// indices), kept only when the picture it maps is plausible: enough
// inliers, a convex quad of some size, not turned inside out, and no side
// shrunk or stretched beyond what a view of a flat picture can do.
// Deterministic for equal input.
std::optional<HomographyFit> FitHomography(const std::vector<cv::Point2f>& reference,
                                           const std::vector<cv::Point2f>& frame, cv::Size referenceSize,
                                           const HomographyRules& rules = {});

// The area of quad (top-left, top-right, bottom-right, bottom-left):
// positive when it turns the way a picture seen the right way round does.
double QuadArea(const std::array<cv::Point2f, 4>& quad);

// Whether quad (top-left, top-right, bottom-right, bottom-left) can be a
// flat picture seen by a camera: convex, clockwise as the picture is, and
// of at least minArea.
bool IsPlausibleQuad(const std::array<cv::Point2f, 4>& quad, double minArea);

}  // namespace orvella::vision
