/*
 * Spins its object about the chosen axes, scaled by frame time so the speed does not depend on the
 * frame rate.
 */
#include "presenters/model_behaviours/rotate_asset.h"

#include "platform/engine/collider.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "presenters/model_behaviours/own_axis_turn.h"

namespace orvella {

void RotateAsset::Start() {
  if (auto* collider = sceneObject().ComponentOf<Collider>()) collider->isTrigger = true;
  // Read once at the start; changing positiveRotation later does not reverse the spin.
  if (!positiveRotation) posOrNeg = -1;
}

void RotateAsset::Update() {
  // At speed 90 a 0.02 s frame turns 1.8 degrees, or -1.8 when posOrNeg is -1.
  const auto seconds = static_cast<float>(world().time().frameDelta);
  TurnAboutOwnAxes(transform(), {isRotateX, isRotateY, isRotateZ},
                   myRotationSpeed * seconds * static_cast<float>(posOrNeg));
}

}  // namespace orvella
