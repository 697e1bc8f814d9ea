/*
 * Turns its object by remainingRotation degrees in frame-sized steps while the shared startSceneON
 * flag is set, and clears that flag when the turn is done.
 */
#include "presenters/model_behaviours/turn_degree.h"

#include <algorithm>

#include "platform/engine/collider.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "presenters/model_behaviours/own_axis_turn.h"
#include "presenters/model_behaviours/ponte_girevole_manager.h"

namespace orvella {

void TurnDegree::Start() {
  if (auto* collider = sceneObject().ComponentOf<Collider>()) collider->isTrigger = true;
}

void TurnDegree::Update() {
  auto& scene = world().ClassState<PonteGirevoleManager::Shared>();
  if (!scene.startSceneON) return;
  const auto seconds = static_cast<float>(world().time().frameDelta);
  // The defaults give 0.05 x 45 = 2.25 degrees per second, so 90 degrees take 40 s; the cap brings
  // the remainder to exactly 0.
  const float step = std::min(remainingRotation, myRotationSpeed * seconds * myRotationDegree);
  TurnAboutOwnAxes(transform(), {isRotateX, isRotateY, isRotateZ}, positiveRotation ? step : -step);
  remainingRotation -= step;
  if (remainingRotation <= 0) scene.startSceneON = false;
}

}  // namespace orvella
