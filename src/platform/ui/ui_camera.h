#pragma once
#include "platform/engine/component.h"

namespace orvella {

// The camera that turns touches and mouse clicks into UI events. A page laid
// over the view switches its input off so that touches do not reach the
// widgets underneath.
class UiCamera : public Component {
 public:
  bool touchInput() const { return touchInput_; }
  void SetTouchInput(bool on) { touchInput_ = on; }
  bool mouseInput() const { return mouseInput_; }
  void SetMouseInput(bool on) { mouseInput_ = on; }
  // Both switches at once.
  void SetInput(bool on) { touchInput_ = mouseInput_ = on; }

 private:
  bool touchInput_ = true;
  bool mouseInput_ = true;
};

}  // namespace orvella
