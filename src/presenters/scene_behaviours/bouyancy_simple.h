#pragma once
#include "platform/engine/component.h"

namespace orvella {

// Bobs its object up and down: when it starts it draws a frequency evenly
// between frequencyMin and frequencyMax; every frame it adds
// cos(time x frequency) x magnitude to the object's world height. The offset
// is added per frame, not set, so how far the object bobs grows with the
// frame rate. Bounds given the wrong way round are taken in order.
class BouyancySimple : public Component {
 public:
  float frequencyMin = 1;
  float frequencyMax = 2;
  float magnitude = 0.0025f;

  void Start() override;
  void Update() override;

  // The drawn frequency (radians per second of game time).
  float frequency() const { return frequency_; }

 private:
  float frequency_ = 0;
};

}  // namespace orvella
