#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "platform/engine/math.h"

namespace orvella {

// The kinds of value a template may give a component field. A JSON number
// is an integer field only when it is whole and fits 32 bits.
enum class FieldKind { kFlag, kInteger, kNumber, kText, kVector };

using FieldValue = std::variant<bool, std::int32_t, float, std::string, Vec3>;

const char* FieldKindName(FieldKind kind);

}  // namespace orvella
