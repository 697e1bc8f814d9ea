#pragma once
#include "platform/engine/component.h"

namespace orvella {

// Spins its object clockwise as seen from the front: every frame a turn of
// -rotateSpeed x frame time degrees about its own z axis.
class FLRotate : public Component {
 public:
  float rotateSpeed = 300;  // degrees per second

  void Update() override;
};

}  // namespace orvella
