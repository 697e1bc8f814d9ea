/*
 * Switches a light and journals its object's path, staying silent when the state is already the
 * requested one.
 */
#include "platform/engine/light.h"

#include "platform/engine/journal.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace orvella {

void Light::SetOn(bool on) {
  if (on_ == on) return;
  on_ = on;
  world().journal().Record(channel::kLight, sceneObject().Path() + (on ? " on" : " off"));
}

}  // namespace orvella
