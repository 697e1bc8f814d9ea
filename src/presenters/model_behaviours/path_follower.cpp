/*
 * Rewinds the path index once FollowPath returns true, so the car can run again when enabled.
 */
#include "presenters/model_behaviours/path_follower.h"

#include "platform/engine/transform.h"

namespace orvella {

void PathFollower::Update() {
  if (!FollowPath(1)) return;
  transform().Rotate(Vec3::Forward(), 180.0f);
  currentPoint = 0;
  SetEnabled(false);
}

}  // namespace orvella
