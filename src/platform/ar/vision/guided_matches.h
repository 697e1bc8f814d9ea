#pragma once
#include <opencv2/core.hpp>

#include "platform/ar/vision/features.h"

namespace orvella::vision {

// homography (reference -> frame, 3x3 CV_64F) refitted to the pairs it
// predicts: every frame feature is paired with the most alike reference
// feature that the homography carries near it, which finds many more and
// better spread pairs than a search over all references does, and the fit
// is narrowed to the pairs that agree closely. The homography as it was
// when too few pairs agree. Deterministic for equal input.
cv::Mat RefineByGuidedMatches(const FeatureSet& reference, const FeatureSet& frame, const cv::Mat& homography);

}  // namespace orvella::vision
