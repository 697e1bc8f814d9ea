#pragma once
#include "presenters/model_behaviours/path_following.h"

namespace orvella {

// A car of the bridge scene: past the last point of its path it turns half
// round about its own z axis, goes back to point 0 and disables itself,
// which is the manager's cue to open the bridges.
class PathFollower : public PathFollowing {
 public:
  void Update() override;
};

}  // namespace orvella
