/*
 * Keeps a number within two bounds and tells listeners when it moves.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/engine/math.h"

namespace orvella {

void Slider::SetValue(float value) {
  value = Clamp(value, min_, max_);
  if (value == value_) return;
  value_ = value;
  changes_.Notify(value_);
}

void Slider::SetRange(float minValue, float maxValue) {
  min_ = std::min(minValue, maxValue);
  max_ = std::max(minValue, maxValue);
  // Needs both new bounds stored first; 5 in a new range 0..3 becomes 3 and listeners hear it.
  SetValue(value_);
}

float Slider::normalizedValue() const { return LerpFraction(min_, max_, value_); }

}  // namespace orvella
