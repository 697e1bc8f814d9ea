/*
 * Spins the object by frame time: at speed 300, a frame of 0.02 s turns it -6 degrees.
 */
#include "presenters/scene_behaviours/fl_rotate.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace orvella {

void FLRotate::Update() {
  const auto seconds = static_cast<float>(world().time().frameDelta);
  transform().Rotate(Vec3::Forward(), -rotateSpeed * seconds);
}

}  // namespace orvella
