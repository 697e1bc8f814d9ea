#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/task.h"

namespace orvella {

// A pulse: delay seconds after it starts, the object's local scale goes to
// scaleSize and back for ever, animatTime seconds each way on an ease-in
// sine curve (the object's scale tween, journalled when it starts).
class FLScaleTween : public Component {
 public:
  float delay = 0;  // seconds
  Vec3 scaleSize = Vec3::One();
  float animatTime = 0.5f;  // seconds per way

  void Start() override;

 private:
  Task Pulse();
};

}  // namespace orvella
