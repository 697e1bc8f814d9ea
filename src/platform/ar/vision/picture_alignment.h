#pragma once
#include <opencv2/core.hpp>
#include <optional>

namespace orvella::vision {

// The longer side, in pixels, a reference picture is kept at for alignment.
inline constexpr int kAlignmentSide = 320;

// picture in grey with its longer side at most kAlignmentSide.
cv::Mat AlignmentPicture(const cv::Mat& picture);

// homography (reference picture of referenceSize -> frame, 3x3 CV_64F)
// refitted to the picture's own pixels: picture (the reference in grey,
// scaled alike both ways to any size) is drawn into the frame (grey or
// colour) where homography puts it, its corners are followed by optical
// flow to where they are in the frame, and the homography is fitted to
// where they went. nullopt when too few can be followed or agree, or the
// picture would move far. Deterministic for equal input.
std::optional<cv::Mat> AlignPicture(const cv::Mat& picture, cv::Size referenceSize, const cv::Mat& frame,
                                    const cv::Mat& homography);

}  // namespace orvella::vision
