#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"

namespace orvella {

class Transform;

// What the cars and the boat of the bridge scene share: a path of points to
// go through in order, run while PonteGirevoleManager's startSceneON is set.
class PathFollowing : public Component {
 public:
  // Set in the scene.
  std::vector<Transform*> path;
  float speed = 5;
  float reachDist = 1;
  std::int32_t currentPoint = 0;

 protected:
  // One frame while the scene is on: the object goes towards
  // path[currentPoint] by linear interpolation with frame time x speed x
  // `pace` (at most all the way), and the point counts as reached when the
  // object was within reachDist of it before the move. True when that
  // reached the last point (currentPoint is then the path's length). An
  // index outside the path moves nothing.
  bool FollowPath(float pace);
};

}  // namespace orvella
