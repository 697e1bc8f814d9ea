#pragma once
#include <optional>

#include "platform/ar/ground_plane_backend.h"

namespace orvella {

// The ground-plane side of the simulated phone: one level floor at the
// height a test or script sets (none: no surface detected yet), seen by the
// scene's camera, and both device trackers unless told otherwise. A hit is
// a real ray-plane intersection, so a ray through a screen point meets the
// floor where it lies under that point.
class SimulatedGroundPlane final : public GroundPlaneBackend {
 public:
  std::optional<float> floorHeight;
  bool positionalTracker = true;
  bool terrainTracker = true;

  bool hasPositionalTracker() const override { return positionalTracker; }
  bool hasTerrainTracker() const override { return terrainTracker; }
  // None for a ray parallel to the floor or pointing away from it.
  std::optional<Vec3> HitSurface(Vec3 origin, Vec3 direction) const override;
};

}  // namespace orvella
