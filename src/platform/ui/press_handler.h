#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvella {

// A component that hears the pointer on its object: UI widgets and 3D
// objects alike (the input names the touched object; see PointerInput).
// Order for one touch: OnPressChanged(true), then OnDragBegan, OnDragMoved...
// and OnDragEnded if it moved, then OnPressChanged(false), then OnClick if it
// did not move.
class PressHandler : public Component {
 public:
  virtual void OnPressChanged(bool /*pressed*/) {}
  virtual void OnClick() {}
  virtual void OnDragBegan() {}
  virtual void OnDragMoved(Vec2 /*delta*/) {}
  virtual void OnDragEnded() {}

 protected:
  // Screen point of the pointer now (or where it was last).
  Vec2 pointerPosition() const;
};

}  // namespace orvella
