/*
 * Animates one of three local transform values. The kind picks which one is read by Current and
 * written by Show; both ends of the tween are plain vectors.
 */
#include "platform/ui/vector_tween.h"

#include <stdexcept>

#include "platform/engine/transform.h"
#include "platform/ui/compact_text.h"

namespace orvella {

VectorTween::VectorTween(TweenKind kind) : Tween(kind) {
  if (kind != TweenKind::Position && kind != TweenKind::Rotation && kind != TweenKind::Scale)
    throw std::invalid_argument(std::string("a vector tween cannot animate ") + TweenKindName(kind));
  // An end that is never set then means natural size, not zero.
  if (kind == TweenKind::Scale) from_ = to_ = Vec3::One();
}

Vec3 VectorTween::Current() const {
  switch (kind()) {
    case TweenKind::Position: return transform().localPosition();
    case TweenKind::Rotation: return transform().localEulerDegrees();
    // Only Scale gets here, as the constructor rejects every other kind.
    default: return transform().localScale();
  }
}

void VectorTween::Show(float point) {
  // The exact ends skip the arithmetic, so point 1 shows to_ without rounding error.
  const Vec3 v = point == 0 ? from_ : point == 1 ? to_ : LerpUnbounded(from_, to_, point);
  switch (kind()) {
    case TweenKind::Position: transform().SetLocalPosition(v); break;
    case TweenKind::Rotation: transform().SetLocalEulerDegrees(v); break;
    default: transform().SetLocalScale(v); break;
  }
}

std::string VectorTween::ValueText(bool toValue) const { return CompactText(toValue ? to_ : from_); }

}  // namespace orvella
