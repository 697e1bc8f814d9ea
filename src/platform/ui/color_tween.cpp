/*
 * Applies colour and alpha tweens to the drawables on the tween's object: a step writes its value
 * to each of them, while the current value is read from the first.
 */
#include "platform/ui/color_tween.h"

#include "platform/engine/game_object.h"
#include "platform/ui/compact_text.h"
#include "platform/ui/drawable.h"

namespace orvella {

Color ColorTween::Current() const {
  const Drawable* d = gameObject().GetComponent<Drawable>();
  return d ? d->color() : shown_;
}

void ColorTween::Show(float point) {
  // The ends are taken as they stand, free of rounding; a point outside 0..1 goes past them.
  shown_ = point == 0 ? from_ : point == 1 ? to_ : LerpUnclamped(from_, to_, point);
  for (Drawable* d : gameObject().GetComponents<Drawable>()) d->SetColor(shown_);
}

std::string ColorTween::ValueText(bool toValue) const { return CompactText(toValue ? to_ : from_); }

float AlphaTween::Current() const {
  const Drawable* d = gameObject().GetComponent<Drawable>();
  return d ? d->alpha() : shown_;
}

void AlphaTween::Show(float point) {
  // From 1 to 0, point 0.25 gives 0.75 and point 1.25 gives -0.25, which is not clamped here.
  shown_ = point == 0 ? from_ : point == 1 ? to_ : LerpUnclamped(from_, to_, point);
  for (Drawable* d : gameObject().GetComponents<Drawable>()) d->SetAlpha(shown_);
}

std::string AlphaTween::ValueText(bool toValue) const { return CompactNumber(toValue ? to_ : from_); }

}  // namespace orvella
