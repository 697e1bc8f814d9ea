/*
 * Moves an object part of the way to its current point each frame, as long as the scene's switch
 * is on.
 */
#include "presenters/model_behaviours/path_following.h"

#include "platform/engine/world.h"
#include "presenters/model_behaviours/ponte_girevole_manager.h"

namespace orvella {

bool PathFollowing::FollowPath(float pace) {
  if (!world().ClassState<PonteGirevoleManager::Shared>().startSceneON) return false;
  // An empty path and a finished one both stop here, so true is returned only on the arriving
  // frame.
  if (currentPoint < 0 || static_cast<std::size_t>(currentPoint) >= path.size()) return false;
  const Vec3 target = path[static_cast<std::size_t>(currentPoint)]->position();
  Transform& mover = transform();
  const float distance = Distance(mover.position(), target);
  const auto seconds = static_cast<float>(world().time().frameDelta);
  // At speed 5, pace 1 and a 0.02 s frame the factor is 0.1, so 10 units become 9.
  mover.SetPosition(Lerp(mover.position(), target, seconds * speed * pace));
  if (distance <= reachDist) ++currentPoint;
  return static_cast<std::size_t>(currentPoint) == path.size();
}

}  // namespace orvella
