#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ar/vision/features.h"

namespace orvella::vision {

// A FeatureSet that cannot be read back: truncated, a wrong size or count,
// or descriptors that are not ORB's.
class FeatureFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Appends set to out in a fixed little-endian layout: width, height, count,
// then per keypoint x, y, size, angle, response (float32) and octave
// (int32), then the descriptors, 32 bytes each.
void AppendFeatureSet(const FeatureSet& set, std::string& out);

// Reads one set from the front of in and moves in past it. Throws
// FeatureFormatError; never reads past in's end.
FeatureSet ReadFeatureSet(std::string_view& in);

// Little-endian fields shared with the formats that hold feature sets.
void AppendU32(std::string& out, std::uint32_t value);
std::uint32_t ReadU32(std::string_view& in);
void AppendF32(std::string& out, float value);
float ReadF32(std::string_view& in);
void AppendText(std::string& out, std::string_view text);  // length, then bytes
std::string ReadText(std::string_view& in);

}  // namespace orvella::vision
