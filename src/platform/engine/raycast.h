#pragma once
#include <optional>

#include "platform/engine/math.h"

namespace orvella {

class Collider;
class Scene;

struct RayHit {
  Collider* collider = nullptr;
  Vec3 point;
  float distance = 0;  // along the ray, in units of its direction's length
};

// The nearest collider of `scene` whose shape the ray from `origin` along
// `direction` meets ahead of it: active and enabled colliders only, each
// triangle hit from either side, since a touch should find a model's thin
// parts from behind as well.
std::optional<RayHit> Raycast(const Scene& scene, Vec3 origin, Vec3 direction);

}  // namespace orvella
