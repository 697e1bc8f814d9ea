/*
 * Starts or restarts the tweens that draw the eye to an action button.
 */
#include "presenters/action_bar/attention_effects.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/animate.h"

namespace orvella {

void PulseButton(SceneObject* button) {
  if (!button) return;
  VectorTween& pulse = AnimateScale(*button, Vec3{1.3f, 1.3f, 1.3f}, 0.1);
  // The start is pinned to scale 1, so a call that comes while the button is swollen does not take
  // that size as its base.
  pulse.SetFrom(Vec3::One());
  pulse.SetRepeat(TweenRepeat::PingPong);
  pulse.SetUnscaledTime(false);
}

void FlashButton(SceneObject* button, ColorTween* flash) {
  if (!button || !flash) return;
  flash->Restart(TweenDirection::Forwards);
}

}  // namespace orvella
