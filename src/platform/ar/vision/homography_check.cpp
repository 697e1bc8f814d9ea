#include "platform/ar/vision/homography_check.h"

#include <algorithm>
#include <cmath>
#include <opencv2/calib3d.hpp>

namespace orvella::vision {
namespace {

double Cross(cv::Point2f a, cv::Point2f b, cv::Point2f c) {
  return double(b.x - a.x) * (c.y - b.y) - double(b.y - a.y) * (c.x - b.x);
}

constexpr double kCloseAgreement = 1.5;  // pixels

double Length(cv::Point2f a, cv::Point2f b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }

// Keypoints of coarse pyramid levels sit on a coarse grid: a least-squares
// fit to the pairs that agree closely with the first fit carries the corners
// more truly than RANSAC's threshold allows.
void Refine(const std::vector<cv::Point2f>& reference, const std::vector<cv::Point2f>& frame, HomographyFit& fit) {
  std::vector<cv::Point2f> projected, from, to;
  cv::perspectiveTransform(reference, projected, fit.homography);
  for (std::size_t i = 0; i < reference.size(); ++i)
    if (fit.inlierMask[i] && cv::norm(projected[i] - frame[i]) < kCloseAgreement) {
      from.push_back(reference[i]);
      to.push_back(frame[i]);
    }
  if (from.size() < 8) return;
  const cv::Mat refined = cv::findHomography(from, to, 0);
  if (!refined.empty()) fit.homography = refined;
}

}  // namespace

std::array<cv::Point2f, 4> PictureCorners(cv::Size size) {
  const auto w = float(size.width), h = float(size.height);
  return {cv::Point2f(0, 0), cv::Point2f(w, 0), cv::Point2f(w, h), cv::Point2f(0, h)};
}

std::array<cv::Point2f, 4> ProjectCorners(const cv::Mat& homography, cv::Size size) {
  const auto corners = PictureCorners(size);
  std::vector<cv::Point2f> in(corners.begin(), corners.end()), out;
  cv::perspectiveTransform(in, out, homography);
  return {out[0], out[1], out[2], out[3]};
}

double QuadArea(const std::array<cv::Point2f, 4>& quad) {
  double twice = 0;
  for (int i = 0; i < 4; ++i) {
    const auto a = quad[i], b = quad[(i + 1) % 4];
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  return twice / 2;
}

bool IsPlausibleQuad(const std::array<cv::Point2f, 4>& quad, double minArea) {
  // Image y grows downwards, so a picture seen the right way round turns
  // the same way at every corner (positive cross products).
  for (int i = 0; i < 4; ++i)
    if (Cross(quad[i], quad[(i + 1) % 4], quad[(i + 2) % 4]) <= 0) return false;
  const double area = QuadArea(quad);
  if (!std::isfinite(area) || area < minArea) return false;
  // Opposite sides of a flat picture keep within a factor under a real
  // camera's tilt; a wild ratio is a fit to scattered matches.
  for (int i = 0; i < 2; ++i) {
    const double s1 = Length(quad[i], quad[i + 1]), s2 = Length(quad[i + 2], quad[(i + 3) % 4]);
    if (std::min(s1, s2) * 8 < std::max(s1, s2)) return false;
  }
  return true;
}

std::optional<HomographyFit> FitHomography(const std::vector<cv::Point2f>& reference,
                                           const std::vector<cv::Point2f>& frame, cv::Size referenceSize,
                                           const HomographyRules& rules) {
  if (reference.size() != frame.size() || int(reference.size()) < std::max(rules.minInliers, 4))
    return std::nullopt;
  HomographyFit fit;
  // MAGSAC++ weighs each pair by its residual instead of counting it in or
  // out, and stops early on a set that is mostly noise, where RANSAC runs
  // its every iteration.
  fit.homography = cv::findHomography(reference, frame, cv::USAC_MAGSAC, rules.reprojectionError, fit.inlierMask,
                                      2000, 0.999);
  if (fit.homography.empty()) return std::nullopt;
  fit.inliers = cv::countNonZero(fit.inlierMask);
  if (fit.inliers < rules.minInliers || fit.inliers < rules.minInlierShare * double(reference.size()))
    return std::nullopt;
  if (!IsPlausibleQuad(ProjectCorners(fit.homography, referenceSize), rules.minArea)) return std::nullopt;
  Refine(reference, frame, fit);
  return fit;
}

}  // namespace orvella::vision
