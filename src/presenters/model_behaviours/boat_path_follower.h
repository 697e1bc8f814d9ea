#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"

namespace orvella {

class Transform;

// The boat of the bridge scene: like a car (PathFollower) at twice the pace,
// started by the manager once the bridges open; past the last point of its
// path it deactivates its object and is gone.
class BoatPathFollower : public Component {
 public:
  // Set in the scene.
  std::vector<Transform*> path;
  float speed = 5;
  float reachDist = 1;
  std::int32_t currentPoint = 0;

  void Update() override;
};

}  // namespace orvella
