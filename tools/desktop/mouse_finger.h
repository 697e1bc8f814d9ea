#pragma once
#include "platform/engine/math.h"

namespace orvella {

class World;

// The mouse as the phone's finger, in screen pixels from the bottom-left
// corner: a press touches the UI widget drawn on top under the pointer (by
// its picture's rectangle, or a button plate's), else the 3D object under
// it; moving while pressed drags; the wheel pinches and a drag with Shift
// held twists, as two fingers about the pointer would. The touch screen's
// gestures hear the finger too. Main thread, between frames.
class MouseFinger {
 public:
  explicit MouseFinger(World& world) : world_(world) {}

  void Press(Vec2 point);
  void Move(Vec2 point, bool twisting);
  void Release();
  // Positive steps spread the fingers (zoom in), negative close them.
  void Wheel(Vec2 point, double steps);

 private:
  World& world_;
  bool down_ = false;
  Vec2 last_;
};

}  // namespace orvella
