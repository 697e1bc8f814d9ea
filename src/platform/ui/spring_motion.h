#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/listener_list.h"

namespace orvella {

// Springs its object's local position to a target: each frame it covers a
// share of the remaining way that grows with `strength` (frame-rate
// independent, on real time), and it snaps onto the target once it is within
// a tenth of a unit.
class SpringMotion : public Component {
 public:
  Vec3 target() const { return target_; }
  void SetTarget(Vec3 target) { target_ = target; }
  float strength() const { return strength_; }
  void SetStrength(float strength) { strength_ = strength; }

  // Starts moving towards the target (from wherever the object is).
  void Begin();
  void Begin(Vec3 target);
  void Halt() { moving_ = false; }
  bool moving() const { return moving_; }

  // Every frame the spring moved the object, and once when it arrived.
  ListenerList<>& movedListeners() { return moved_; }
  ListenerList<>& arrivedListeners() { return arrived_; }

  void Update() override;

 private:
  Vec3 target_;
  float strength_ = 10;
  bool moving_ = false;
  ListenerList<> moved_;
  ListenerList<> arrived_;
};

}  // namespace orvella
