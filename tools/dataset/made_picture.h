#pragma once
#include <cstdint>

#include <opencv2/core.hpp>

namespace orvella::dataset {

// A poster-like BGR picture of size made from seed alone: a colour
// gradient under random boxes, discs, lines and words, so it has corners
// and texture all over. Equal seeds give equal pictures.
cv::Mat MadePicture(cv::Size size, std::uint64_t seed);

// A picture with no corners at all: a smooth gradient, for pictures a
// recogniser must find nothing in.
cv::Mat PlainPicture(cv::Size size, std::uint64_t seed);

}  // namespace orvella::dataset
