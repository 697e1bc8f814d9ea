/*
 * Writes and reads picture features as a flat byte string. Numbers take four bytes, lowest first,
 * with floats stored as their bit patterns, so the data does not depend on the machine's byte
 * order. Readers cut from the front of a view the caller passes along, so fields must be read in
 * exactly the order they were appended. Input that is short or out of range throws
 * FeatureFormatError.
 */
#include "platform/ar/vision/feature_serialisation.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace orvella::vision {
namespace {

constexpr int kDescriptorBytes = 32;
// Six four-byte fields, as AppendFeatureSet writes them; a field added there and in ReadFeatureSet
// must be counted here too.
constexpr int kKeypointBytes = 6 * 4;
// Far above what a picture gives; a count beyond it is a damaged file.
constexpr std::uint32_t kMostKeypoints = 1u << 20;
constexpr std::uint32_t kLongestSide = 1u << 16;

// Gives a view into the caller's data, not a copy, and moves `in` past it. On short input it
// throws with `in` unmoved.
std::string_view Take(std::string_view& in, std::size_t n) {
  if (in.size() < n) throw FeatureFormatError("feature data ends early");
  const auto taken = in.substr(0, n);
  in.remove_prefix(n);
  return taken;
}

}  // namespace

void AppendU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::uint32_t ReadU32(std::string_view& in) {
  const auto bytes = Take(in, 4);
  std::uint32_t value = 0;
  // Without the unsigned char step, a byte of 0xff could widen as -1 and set all the higher bits.
  for (int i = 0; i < 4; ++i) value |= std::uint32_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return value;
}

void AppendF32(std::string& out, float value) { AppendU32(out, std::bit_cast<std::uint32_t>(value)); }

float ReadF32(std::string_view& in) { return std::bit_cast<float>(ReadU32(in)); }

void AppendText(std::string& out, std::string_view text) {
  AppendU32(out, static_cast<std::uint32_t>(text.size()));
  out.append(text);
}

std::string ReadText(std::string_view& in) {
  const std::uint32_t n = ReadU32(in);
  return std::string(Take(in, n));
}

void AppendFeatureSet(const FeatureSet& set, std::string& out) {
  const auto count = static_cast<std::uint32_t>(set.keypoints.size());
  AppendU32(out, static_cast<std::uint32_t>(set.imageSize.width));
  AppendU32(out, static_cast<std::uint32_t>(set.imageSize.height));
  AppendU32(out, count);
  for (const auto& k : set.keypoints) {
    AppendF32(out, k.pt.x);
    AppendF32(out, k.pt.y);
    AppendF32(out, k.size);
    AppendF32(out, k.angle);
    AppendF32(out, k.response);
    AppendU32(out, static_cast<std::uint32_t>(k.octave));
  }
  // An empty set may carry a matrix with no type or columns set, which the check below would
  // reject.
  if (count == 0) return;
  CV_Assert(set.descriptors.type() == CV_8UC1 && set.descriptors.cols == kDescriptorBytes &&
            set.descriptors.rows == int(count));
  // Copied row by row because a matrix that is part of a larger one can have gaps between its
  // rows.
  for (int r = 0; r < set.descriptors.rows; ++r)
    out.append(reinterpret_cast<const char*>(set.descriptors.ptr(r)), kDescriptorBytes);
}

FeatureSet ReadFeatureSet(std::string_view& in) {
  FeatureSet set;
  // Declarators are initialised left to right, so the three reads follow the written order.
  const std::uint32_t width = ReadU32(in), height = ReadU32(in), count = ReadU32(in);
  if (width == 0 || height == 0 || width > kLongestSide || height > kLongestSide)
    throw FeatureFormatError("bad picture size in feature data");
  if (count > kMostKeypoints) throw FeatureFormatError("too many keypoints in feature data");
  // Checked before anything is reserved, so a wrong count cannot claim memory the data does not
  // back: 2 keypoints need 2 * (24 + 32) = 112 bytes.
  if (in.size() < std::size_t(count) * (kKeypointBytes + kDescriptorBytes))
    throw FeatureFormatError("feature data ends early");
  set.imageSize = cv::Size(int(width), int(height));
  set.keypoints.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    cv::KeyPoint k;
    k.pt.x = ReadF32(in);
    k.pt.y = ReadF32(in);
    k.size = ReadF32(in);
    k.angle = ReadF32(in);
    k.response = ReadF32(in);
    k.octave = static_cast<int>(ReadU32(in));
    set.keypoints.push_back(k);
  }
  const auto bytes = Take(in, std::size_t(count) * kDescriptorBytes);
  set.descriptors.create(int(count), kDescriptorBytes, CV_8UC1);
  // One copy is enough here, since create() lays out a new matrix without gaps.
  if (count > 0) std::memcpy(set.descriptors.data, bytes.data(), bytes.size());
  return set;
}

}  // namespace orvella::vision
