#pragma once
#include "platform/ar/vision/features.h"

namespace orvella::vision {

// Below this a target is hard to recognise.
inline constexpr int kHardToRecognise = 40;

// 0-100 from the picture's strong features, those a camera finds again
// under its noise and blur: half from their number (full at 1,500), half
// from how evenly they cover the picture (the share of an 8 x 8 grid's
// cells that hold at least two of them).
int QualityScore(const FeatureSet& features);

}  // namespace orvella::vision
