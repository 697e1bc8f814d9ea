/*
 * Tests a ray against every triangle of the scene's usable colliders and keeps the closest hit.
 * Vertices are moved into world space first, so the ray and its distances stay in world terms.
 */
#include "platform/engine/raycast.h"

#include <cmath>

#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace orvella {

namespace {

// Where along the ray it meets triangle (a, b, c), or none.
std::optional<float> HitTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c) {
  constexpr float kParallel = 1e-9f;
  const Vec3 ab = b - a;
  const Vec3 ac = c - a;
  const Vec3 p = Cross(direction, ac);
  const float det = Dot(ab, p);
  // A determinant near zero means the ray runs parallel to the triangle's plane or the triangle
  // has no area.
  if (std::fabs(det) < kParallel) return std::nullopt;
  const Vec3 toOrigin = origin - a;
  const float u = Dot(toOrigin, p) / det;
  if (u < 0 || u > 1) return std::nullopt;
  const Vec3 q = Cross(toOrigin, ab);
  const float v = Dot(direction, q) / det;
  // u and v weigh the corners b and c; the point is inside when both are at least zero and their
  // sum is at most 1.
  if (v < 0 || u + v > 1) return std::nullopt;
  const float t = Dot(ac, q) / det;
  if (t < 0) return std::nullopt;
  return t;
}

}  // namespace

std::optional<RayHit> Raycast(const Scene& scene, Vec3 origin, Vec3 direction) {
  std::optional<RayHit> nearest;
  for (Collider* collider : scene.FindComponents<Collider>()) {
    if (!collider->activeAndEnabled() || !collider->mesh) continue;
    const Mesh& mesh = *collider->mesh;
    const Transform& transform = collider->transform();
    std::vector<Vec3> world;
    world.reserve(mesh.vertices.size());
    for (const Vec3& v : mesh.vertices) world.push_back(transform.LocalToWorldPoint(v));
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
      const auto a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
      if (a >= world.size() || b >= world.size() || c >= world.size()) continue;
      const auto t = HitTriangle(origin, direction, world[a], world[b], world[c]);
      // On a tie the earlier hit stays. With direction (0, 0, 2), a surface 10 units ahead has
      // distance 5.
      if (t && (!nearest || *t < nearest->distance)) nearest = RayHit{collider, origin + direction * *t, *t};
    }
  }
  return nearest;
}

}  // namespace orvella
