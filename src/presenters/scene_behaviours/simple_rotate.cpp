/*
 * Turns an object by the fingers' twist, in a free function that other components can call as
 * well.
 */
#include "presenters/scene_behaviours/simple_rotate.h"

#include "platform/engine/camera.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/touch_gestures.h"

namespace orvella {

void TurnWithFingerTwist(Component& component) {
  const float twist = TouchGestures::Of(component.world()).twistDegrees();
  if (twist == 0) return;
  const Camera* camera = Camera::Main(*component.world().scene());
  if (!camera) return;
  Transform& t = component.transform();
  // Multiplying on the left applies the twist after the present rotation, about the camera's axis
  // in world space.
  t.SetRotation(Quat::FromAngleAxis(twist, camera->transform().forward()) * t.rotation());
}

void SimpleRotate::LateUpdate() { TurnWithFingerTwist(*this); }

}  // namespace orvella
