/*
 * Lets FollowPath do the moving and deactivates the object when it returns true.
 */
#include "presenters/model_behaviours/boat_path_follower.h"

#include "platform/engine/scene_object.h"

namespace orvella {

void BoatPathFollower::Update() {
  if (FollowPath(2)) sceneObject().SetActiveFlag(false);
}

}  // namespace orvella
