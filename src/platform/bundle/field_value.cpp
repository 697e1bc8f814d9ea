/*
 * Gives each FieldKind the phrase that completes an error message such as "field must be a
 * number", which FieldOf in the template reader builds; a value outside the enumerators gives
 * "unknown".
 */
#include "platform/bundle/field_value.h"

namespace orvella {

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::kFlag: return "a flag";
    case FieldKind::kInteger: return "a 32-bit integer";
    case FieldKind::kNumber: return "a number";
    case FieldKind::kText: return "a text";
    case FieldKind::kVector: return "a vector of three numbers";
    case FieldKind::kSound: return "the name of a .wav entry";
    case FieldKind::kObject: return "the path of an object of the asset";
    case FieldKind::kObjects: return "a list of paths of objects of the asset";
  }
  return "unknown";
}

}  // namespace orvella
