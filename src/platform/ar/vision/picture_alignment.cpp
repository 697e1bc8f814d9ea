#include "platform/ar/vision/picture_alignment.h"

#include <algorithm>
#include <cmath>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>
#include <vector>

#include "platform/ar/vision/features.h"
#include "platform/ar/vision/homography_check.h"

namespace orvella::vision {
namespace {

constexpr int kMargin = 16;          // frame pixels kept around the picture
constexpr int kFewestPixels = 400;   // of the picture inside the frame
constexpr int kCorners = 300;        // followed from the drawn copy into the frame
constexpr double kCornerSpacing = 6;
constexpr int kFewestFollowed = 12;
constexpr double kAgreement = 1.0;   // frame pixels, the final fit's

// Pixel centres of a picture scaled by k: (p + 0.5) * k - 0.5.
cv::Mat Scaling(double k) { return (cv::Mat_<double>(3, 3) << k, 0, 0.5 * k - 0.5, 0, k, 0.5 * k - 0.5, 0, 0, 1); }

cv::Mat Shift(double x, double y) { return (cv::Mat_<double>(3, 3) << 1, 0, x, 0, 1, y, 0, 0, 1); }

}  // namespace

cv::Mat AlignmentPicture(const cv::Mat& picture) {
  const cv::Mat grey = Grey(picture);
  const double k = double(kAlignmentSide) / std::max(grey.cols, grey.rows);
  if (k >= 1) return grey.clone();
  cv::Mat small;
  cv::resize(grey, small, cv::Size(), k, k, cv::INTER_AREA);
  return small;
}

std::optional<cv::Mat> AlignPicture(const cv::Mat& picture, cv::Size referenceSize, const cv::Mat& frame,
                                    const cv::Mat& homography) {
  if (picture.empty() || referenceSize.area() == 0) return std::nullopt;
  const auto before = ProjectCorners(homography, referenceSize);
  // Only the part of the frame around the picture.
  const std::vector<cv::Point2f> quad(before.begin(), before.end());
  const cv::Rect around = (cv::boundingRect(quad) + cv::Size(2 * kMargin, 2 * kMargin) - cv::Point(kMargin, kMargin)) &
                          cv::Rect(0, 0, frame.cols, frame.rows);
  if (around.area() < kFewestPixels) return std::nullopt;
  const cv::Mat work = Grey(frame(around));
  const cv::Mat intoWork = Shift(-around.x, -around.y) * homography;  // reference -> work

  // The kept copy drawn where the homography puts it, in the frame's
  // lighting (mean and spread matched), so that its corners can be followed
  // by optical flow onto where they really are in the frame.
  const cv::Mat copyToWork = intoWork * Scaling(referenceSize.width / double(picture.cols));
  cv::Mat drawn, inside;
  cv::warpPerspective(picture, drawn, copyToWork, work.size(), cv::INTER_LINEAR);
  cv::warpPerspective(cv::Mat(picture.size(), CV_8UC1, cv::Scalar(255)), inside, copyToWork, work.size(),
                      cv::INTER_NEAREST);
  cv::erode(inside, inside, cv::Mat(), cv::Point(-1, -1), 3);  // not the edge, half background
  if (cv::countNonZero(inside) < kFewestPixels) return std::nullopt;
  cv::Scalar drawnMean, drawnSpread, frameMean, frameSpread;
  cv::meanStdDev(drawn, drawnMean, drawnSpread, inside);
  cv::meanStdDev(work, frameMean, frameSpread, inside);
  if (drawnSpread[0] < 1) return std::nullopt;  // nothing to follow
  const double gain = frameSpread[0] / drawnSpread[0];
  drawn.convertTo(drawn, CV_8U, gain, frameMean[0] - drawnMean[0] * gain);

  std::vector<cv::Point2f> corners, followed;
  cv::goodFeaturesToTrack(drawn, corners, kCorners, 0.01, kCornerSpacing, inside, 5);
  if (corners.size() < std::size_t(kFewestFollowed)) return std::nullopt;
  std::vector<unsigned char> found;
  std::vector<float> error;
  cv::calcOpticalFlowPyrLK(drawn, work, corners, followed, found, error, cv::Size(15, 15), 2,
                           cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 0.01));
  std::vector<cv::Point2f> from, to;
  for (std::size_t i = 0; i < corners.size(); ++i)
    if (found[i]) {
      from.push_back(corners[i]);
      to.push_back(followed[i] + cv::Point2f(float(around.x), float(around.y)));
    }
  if (from.size() < std::size_t(kFewestFollowed)) return std::nullopt;
  cv::perspectiveTransform(from, from, intoWork.inv());  // drawn points are where the homography put reference points
  std::vector<unsigned char> agree;
  cv::Mat H = cv::findHomography(from, to, cv::USAC_MAGSAC, kAgreement, agree, 2000, 0.999);
  if (H.empty() || cv::countNonZero(agree) < kFewestFollowed) return std::nullopt;
  H /= H.at<double>(2, 2);
  const auto after = ProjectCorners(H, referenceSize);
  double moved = 0;
  for (int i = 0; i < 4; ++i) moved = std::max(moved, double(cv::norm(after[i] - before[i])));
  // The features put the picture within a few pixels: a long move is a slide onto something else.
  if (!std::isfinite(moved) || moved > 0.1 * std::sqrt(std::abs(QuadArea(before))) + 10) return std::nullopt;
  return H;
}

}  // namespace orvella::vision
