#pragma once
#include <cstdint>
#include <vector>

namespace orvella {

class Transform;

// One frame of a path follower: `mover` goes towards path[currentPoint] by
// linear interpolation with `factor` (clamped to 1), and the point counts as
// reached when the mover was within `reachDist` of it before the move.
// Returns true when that reached the last point (currentPoint is then the
// path's length). An index outside the path moves nothing.
bool StepAlongPath(Transform& mover, const std::vector<Transform*>& path, std::int32_t& currentPoint, float factor,
                   float reachDist);

}  // namespace orvella
