#include "platform/ar/simulated_ground_plane.h"

#include <cmath>

namespace orvella {

std::optional<Vec3> SimulatedGroundPlane::HitSurface(Vec3 origin, Vec3 direction) const {
  if (!floorHeight || std::abs(direction.y) < 1e-6f) return std::nullopt;
  const float along = (*floorHeight - origin.y) / direction.y;
  if (along <= 0) return std::nullopt;
  Vec3 hit = origin + direction * along;
  hit.y = *floorHeight;  // exactly on the floor, whatever the rounding
  return hit;
}

}  // namespace orvella
