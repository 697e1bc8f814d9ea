#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvella {

class Slider;
class Transform;

// Scales an object with a zoom slider: at a slider value s in (0, 1] the
// object's local scale is the scale it had when this component started plus
// 5000 s on each axis; at 0 (or without slider or object) it is left alone.
class SimpleScale : public Component {
 public:
  // Scene: the slider, and the object it scales (which need not be this one).
  Slider* zoomSlider = nullptr;
  Transform* transform = nullptr;
  // Taken from `transform` when the component starts.
  Vec3 originalScale = Vec3::One();

  void Start() override;
  void Update() override;
};

}  // namespace orvella
