#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math.h"

namespace orvella {

struct WavSound;

// A sound of the bundle a field names: its .wav entry, its length and its
// samples, which outlive the bundle.
struct BundleSound {
  std::string entry;
  double seconds = 0;
  std::shared_ptr<const WavSound> wav;
};

// Objects of the same asset a field refers to, each by its path of child
// names below the asset's root ("" is the root itself), in the field's order.
struct ObjectPaths {
  std::vector<std::string> paths;
};

// The kinds of value a template may give a component field. A JSON number
// is an integer field only when it is whole and fits 32 bits; a sound is
// the name of a .wav entry of the same bundle; an object is a path (a text)
// and objects are a list of them, each naming an object of the same asset.
enum class FieldKind { kFlag, kInteger, kNumber, kText, kVector, kSound, kObject, kObjects };

using FieldValue = std::variant<bool, std::int32_t, float, std::string, Vec3, BundleSound, ObjectPaths>;

const char* FieldKindName(FieldKind kind);

}  // namespace orvella
