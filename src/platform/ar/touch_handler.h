#pragma once
#include "platform/engine/component.h"

namespace orvella {

class Transform;

// Scales and turns an augmentation with two fingers: each frame a pinch
// (touch_gestures.h) multiplies the object's scale by the fingers' spread
// ratio, and a twist turns it about the world's up axis the way the
// fingers turned as seen from above (a counter-clockwise twist on the
// screen turns it counter-clockwise). Nothing acts while the handler is
// disabled or a page covers the view (the scene's UI camera takes no
// touches). Main thread; the placer journals the pose it gives.
class TouchHandler : public Component {
 public:
  Transform* m_AugmentationObject = nullptr;
  bool enablePinchScaling = false;
  bool enableRotation = false;

  // Whether this frame's tap is a double tap.
  bool DoubleTap() const;

  void Update() override;
};

}  // namespace orvella
