#pragma once
#include "platform/engine/component.h"

namespace orvella {

// Keeps the tracking camera on continuous auto-focus: asks for it every frame.
class CameraFocusManager : public Component {
 public:
  void Update() override;
};

}  // namespace orvella
