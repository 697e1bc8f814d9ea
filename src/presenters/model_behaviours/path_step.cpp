/*
 * Moves an object one step along a path, with the index owned by the caller and advanced here.
 */
#include "presenters/model_behaviours/path_step.h"

#include "platform/engine/transform.h"

namespace orvella {

bool StepAlongPath(Transform& mover, const std::vector<Transform*>& path, std::int32_t& currentPoint, float factor,
                   float reachDist) {
  // Also covers an empty path and an index already at the end.
  if (currentPoint < 0 || static_cast<std::size_t>(currentPoint) >= path.size()) return false;
  const Vec3 target = path[static_cast<std::size_t>(currentPoint)]->position();
  const float distance = Distance(mover.position(), target);
  // With factor 0.25 a distance of 8 shrinks to 6.
  mover.SetPosition(Lerp(mover.position(), target, factor));
  if (distance <= reachDist) ++currentPoint;
  return static_cast<std::size_t>(currentPoint) == path.size();
}

}  // namespace orvella
