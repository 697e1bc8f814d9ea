/*
 * Eases an object towards a target and reports each move and the arrival.
 */
#include "platform/ui/spring_motion.h"

#include <cmath>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace orvella {

namespace {
constexpr float kArrivalDistance = 0.1f;
}

void SpringMotion::Begin() { moving_ = true; }

void SpringMotion::Begin(Vec3 target) {
  target_ = target;
  Begin();
}

void SpringMotion::Update() {
  if (!moving_) return;
  const double dt = world().time().unscaledFrameDelta;
  // Exponential decay makes two half-length frames cover as much as one whole: strength 10 over
  // 0.1 s covers about 63%.
  const float share = static_cast<float>(1 - std::exp(-strength_ * dt));
  Vec3 p = LerpUnbounded(transform().localPosition(), target_, share);
  const bool arrived = Distance(p, target_) < kArrivalDistance;
  if (arrived) p = target_;
  transform().SetLocalPosition(p);
  moved_.Notify();
  if (arrived) {
    // Cleared before notifying, so a listener's Begin is kept.
    moving_ = false;
    arrived_.Notify();
  }
}

}  // namespace orvella
