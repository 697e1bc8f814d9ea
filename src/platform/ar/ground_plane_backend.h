#pragma once
#include <optional>

#include "platform/engine/math.h"

namespace orvella {

// What the ground-plane kit needs of the phone's motion tracking: which
// device trackers the phone offers, and where a ray meets a surface it has
// detected. Main thread only; never blocks or throws; journals nothing.
class GroundPlaneBackend {
 public:
  virtual ~GroundPlaneBackend() = default;

  // The tracker of the phone's own position and the one that finds
  // surfaces (terrain); a phone may lack either.
  virtual bool hasPositionalTracker() const = 0;
  virtual bool hasTerrainTracker() const = 0;

  // The nearest point ahead of `origin` along `direction` (world units)
  // where a detected horizontal surface lies, or none.
  virtual std::optional<Vec3> HitSurface(Vec3 origin, Vec3 direction) const = 0;
};

}  // namespace orvella
