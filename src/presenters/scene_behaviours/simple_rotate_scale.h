#pragma once
#include "platform/engine/component.h"

namespace orvella {

// SimpleRotate's turn, then the object's local scale times the fingers'
// pinch ratio since the last frame: spreading the fingers makes it larger.
class SimpleRotateScale : public Component {
 public:
  void LateUpdate() override;
};

}  // namespace orvella
