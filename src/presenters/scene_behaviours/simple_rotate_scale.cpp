/*
 * Adds pinch scaling to the shared twist. Ratios multiply the current scale, so they build up: 1.1
 * and then 1.2 give 1.32.
 */
#include "presenters/scene_behaviours/simple_rotate_scale.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/touch_gestures.h"
#include "presenters/scene_behaviours/simple_rotate.h"

namespace orvella {

void SimpleRotateScale::LateUpdate() {
  TurnWithFingerTwist(*this);
  const float ratio = TouchGestures::Of(world()).pinchRatio();
  if (ratio != 1) transform().SetLocalScale(transform().localScale() * ratio);
}

}  // namespace orvella
