#pragma once
#include "platform/engine/component.h"

namespace orvella {

// Turns its object with the fingers: each frame, after the other updates, by
// the fingers' twist since the last frame, about the main camera's forward
// axis, so that the object turns on the screen as the fingers do. Without a
// main camera it stays.
class SimpleRotate : public Component {
 public:
  void LateUpdate() override;
};

// The turn of SimpleRotate, for the components that add to it.
void TurnWithFingerTwist(Component& component);

}  // namespace orvella
