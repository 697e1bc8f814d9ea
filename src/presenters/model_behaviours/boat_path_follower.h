#pragma once
#include "presenters/model_behaviours/path_following.h"

namespace orvella {

// The boat of the bridge scene: it follows its path at twice a car's pace
// once the manager starts it, and past the last point it deactivates its
// object and is gone.
class BoatPathFollower : public PathFollowing {
 public:
  void Update() override;
};

}  // namespace orvella
