#include "presenters/model_behaviours/path_follower.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "presenters/model_behaviours/path_step.h"
#include "presenters/model_behaviours/ponte_girevole_manager.h"

namespace orvella {

void PathFollower::Update() {
  if (!world().ClassState<PonteGirevoleManager::Shared>().startSceneON) return;
  const auto seconds = static_cast<float>(world().time().frameDelta);
  if (!StepAlongPath(transform(), path, currentPoint, seconds * speed, reachDist)) return;
  transform().Rotate(Vec3::Forward(), 180.0f);
  currentPoint = 0;
  SetEnabled(false);
}

}  // namespace orvella
