#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"

namespace orvella {

class Transform;

// A car of the bridge scene: while PonteGirevoleManager's startSceneON is
// set it drives through the points of `path` in order; past the last one it
// turns half round about its own z axis, goes back to point 0 and disables
// itself, which is the manager's cue to open the bridges.
class PathFollower : public Component {
 public:
  // Set in the scene.
  std::vector<Transform*> path;
  float speed = 5;
  float reachDist = 1;
  std::int32_t currentPoint = 0;

  void Update() override;
};

}  // namespace orvella
