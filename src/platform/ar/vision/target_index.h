#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ar/vision/features.h"

namespace orvella::vision {

// One recognisable picture as the index holds it.
struct IndexedTarget {
  std::string name;        // its folder under targets/
  std::string uniqueId;
  std::string metadata;    // the metadata XML, as written by its author
  std::string imageFile;   // "image.png" or "image.jpg", in targets/NAME/
  double width = 0;        // printed width in metres
  int quality = 0;         // 0-100 (quality_score.h)
  FeatureSet features;     // of the picture (DetectReferenceFeatures)
  cv::Mat picture;         // grey, for the corners' last fit (AlignmentPicture); may be empty
};

// An index that cannot be read: not one, from another version, damaged.
class TargetIndexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the index lives in a content folder, beside the target folders.
inline constexpr const char* kTargetIndexFile = "targets/targets.index";

// Whether name can be a target's folder and part of its picture's address:
// letters, digits, '_', '-' and '.', not first.
bool IsTargetName(std::string_view name);

// The index as bytes: a magic and version line, the count, then each
// target's texts, width, quality, features and kept picture.
std::string WriteTargetIndex(const std::vector<IndexedTarget>& targets);

// Throws TargetIndexError with what is wrong; reads nothing past bytes.
std::vector<IndexedTarget> ReadTargetIndex(std::string_view bytes);

}  // namespace orvella::vision
