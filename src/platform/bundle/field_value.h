#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "platform/engine/math.h"

namespace orvella {

// A sound of the bundle a field names: its .wav entry and its length, which
// is all an audio source needs to play it.
struct BundleSound {
  std::string entry;
  double seconds = 0;
};

// The kinds of value a template may give a component field. A JSON number
// is an integer field only when it is whole and fits 32 bits; a sound is
// the name of a .wav entry of the same bundle.
enum class FieldKind { kFlag, kInteger, kNumber, kText, kVector, kSound };

using FieldValue = std::variant<bool, std::int32_t, float, std::string, Vec3, BundleSound>;

const char* FieldKindName(FieldKind kind);

}  // namespace orvella
