#pragma once
#include "platform/engine/component.h"

namespace orvella {

// Drags its object with the fingers: each frame, after the other updates,
// the object follows the fingers' screen movement since the last frame. A
// UI object (one with a layout rectangle) moves by that many pixels in the
// UI layer, its rectangle along with it; any other object moves so that its
// point on the main camera's screen moves by that much, at the same depth,
// and stays where it is without a main camera or behind it.
class SimpleMove : public Component {
 public:
  void LateUpdate() override;
};

}  // namespace orvella
