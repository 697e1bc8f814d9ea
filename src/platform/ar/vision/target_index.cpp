#include "platform/ar/vision/target_index.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>

#include "platform/ar/vision/feature_serialisation.h"

namespace orvella::vision {
namespace {

constexpr std::string_view kMagic = "orvella targets 2\n";
// A count beyond this is damage, not a content pack.
constexpr std::uint32_t kMostTargets = 100000;

}  // namespace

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
    AppendU32(out, static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(t.width)));
    AppendU32(out, static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(t.width) >> 32));
    AppendU32(out, static_cast<std::uint32_t>(t.quality));
    AppendFeatureSet(t.features, out);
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
      if (!IsTargetName(t.name) || (t.imageFile != "image.png" && t.imageFile != "image.jpg"))
        throw TargetIndexError("a target's name or picture is not one a folder can have");
      targets.push_back(std::move(t));
    }
    if (!bytes.empty()) throw TargetIndexError("data after the last target");
    return targets;
  } catch (const FeatureFormatError& e) {
    throw TargetIndexError(e.what());
  }
}

}  // namespace orvella::vision
