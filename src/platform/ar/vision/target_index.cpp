/*
 * Packs recognition targets into one byte string and unpacks them again. The fields carry no tags,
 * so writer and reader must go through them in the same order. Reading consumes a shrinking view,
 * each step starting where the last stopped, and a failed check gives up the whole index.
 */
#include "platform/ar/vision/target_index.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>

#include "platform/ar/vision/feature_serialisation.h"
#include "platform/ar/vision/picture_alignment.h"

namespace orvella::vision {
namespace {

// The number has to change with the layout, or bytes in another layout would pass the check and be
// misread.
constexpr std::string_view kMagic = "orvella targets 3\n";
// A count beyond this is damage, not a content pack.
constexpr std::uint32_t kMostTargets = 100000;

// A kept picture: width, height, then its grey pixels row by row.
void AppendPicture(const cv::Mat& picture, std::string& out) {
  // The pixels are copied as one block, so padding between rows would corrupt them. An empty
  // picture becomes 0, 0 and an empty text.
  CV_Assert(picture.empty() || (picture.type() == CV_8UC1 && picture.isContinuous()));
  AppendU32(out, static_cast<std::uint32_t>(picture.cols));
  AppendU32(out, static_cast<std::uint32_t>(picture.rows));
  AppendText(out, std::string_view(reinterpret_cast<const char*>(picture.data), picture.total()));
}

cv::Mat ReadPicture(std::string_view& in) {
  const std::uint32_t width = ReadU32(in), height = ReadU32(in);
  const std::string pixels = ReadText(in);
  // The sides are bounded before they are multiplied, so the product is at most 320 * 320 =
  // 102400.
  if (width > std::uint32_t(kAlignmentSide) || height > std::uint32_t(kAlignmentSide) ||
      pixels.size() != std::size_t(width) * height)
    throw TargetIndexError("a target's kept picture has a wrong size");
  if (pixels.empty()) return {};
  // The inner Mat only borrows the local string's buffer; clone gives the result pixels of its
  // own.
  return cv::Mat(int(height), int(width), CV_8UC1, const_cast<char*>(pixels.data())).clone();
}

}  // namespace

// With no separators and no leading dot, a name stays a single path component and cannot be "..".
bool IsTargetName(std::string_view name) {
  return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.';
  });
}

std::string WriteTargetIndex(const std::vector<IndexedTarget>& targets) {
  std::string out(kMagic);
  AppendU32(out, static_cast<std::uint32_t>(targets.size()));
  for (const auto& t : targets) {
    AppendText(out, t.name);
    AppendText(out, t.uniqueId);
    AppendText(out, t.metadata);
    AppendText(out, t.imageFile);
    // The double's bit pattern goes out low half first, so it returns exactly: 1.0 is written as
    // 0, then 0x3ff00000.
    AppendU32(out, static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(t.width)));
    AppendU32(out, static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(t.width) >> 32));
    AppendU32(out, static_cast<std::uint32_t>(t.quality));
    AppendFeatureSet(t.features, out);
    AppendPicture(t.picture, out);
  }
  return out;
}

std::vector<IndexedTarget> ReadTargetIndex(std::string_view bytes) {
  if (bytes.substr(0, kMagic.size()) != kMagic) throw TargetIndexError("not a target index of this version");
  bytes.remove_prefix(kMagic.size());
  try {
    const std::uint32_t count = ReadU32(bytes);
    if (count > kMostTargets) throw TargetIndexError("target count out of range");
    std::vector<IndexedTarget> targets;
    for (std::uint32_t i = 0; i < count; ++i) {
      IndexedTarget t;
      t.name = ReadText(bytes);
      t.uniqueId = ReadText(bytes);
      t.metadata = ReadText(bytes);
      t.imageFile = ReadText(bytes);
      const std::uint64_t low = ReadU32(bytes), high = ReadU32(bytes);
      t.width = std::bit_cast<double>(low | (high << 32));
      t.quality = static_cast<int>(ReadU32(bytes));
      t.features = ReadFeatureSet(bytes);
      t.picture = ReadPicture(bytes);
      if (!IsTargetName(t.name) || (t.imageFile != "image.png" && t.imageFile != "image.jpg"))
        throw TargetIndexError("a target's name or picture is not one a folder can have");
      targets.push_back(std::move(t));
    }
    // Leftover bytes mean the count or a length was wrong, so the targets read so far are dropped
    // too.
    if (!bytes.empty()) throw TargetIndexError("data after the last target");
    return targets;
  } catch (const FeatureFormatError& e) {
    // Callers then have one error type to catch; a TargetIndexError thrown above is no
    // FeatureFormatError and passes through unchanged.
    throw TargetIndexError(e.what());
  }
}

}  // namespace orvella::vision
