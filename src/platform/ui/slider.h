#pragma once
#include "platform/engine/component.h"
#include "platform/engine/listener_list.h"

namespace orvella {

// A value between a minimum and a maximum (0 and 1 unless set). Values
// outside are clamped; listeners hear every change, with the new value.
class Slider : public Component {
 public:
  float value() const { return value_; }
  void SetValue(float value);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // A reversed range is put in order; the value is clamped into the new range.
  void SetRange(float minValue, float maxValue);
  // Where the value lies in the range, 0..1 (0 for an empty range).
  float normalizedValue() const;

  ListenerList<float>& changeListeners() { return changes_; }

 private:
  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  ListenerList<float> changes_;
};

}  // namespace orvella
