/*
 * Starts a pulsing scale tween from a task that waits out the delay, sets the tween up and then
 * ends.
 */
#include "presenters/scene_behaviours/fl_scale_tween.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/animate.h"

namespace orvella {

void FLScaleTween::Start() { StartTask(Pulse()); }

Task FLScaleTween::Pulse() {
  co_await WaitSeconds{delay};
  VectorTween& tween = AnimateScale(sceneObject(), scaleSize, animatTime);
  tween.SetRepeat(TweenRepeat::PingPong);
  tween.SetCurve(TweenCurve::EaseIn);
}

}  // namespace orvella
