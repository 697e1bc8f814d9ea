#include "app/scenes/ground_plane_shapes.h"

#include <cstdint>

namespace orvella {

namespace {

// One face: the square facing up, turned to face `turn * up`, `out` from
// the centre. Turning keeps the winding clockwise as seen from outside.
void AddFace(Mesh& mesh, float side, Quat turn, float out) {
  const float h = side / 2;
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (Vec3 corner : {Vec3{-h, 0, -h}, Vec3{h, 0, -h}, Vec3{h, 0, h}, Vec3{-h, 0, h}})
    mesh.vertices.push_back(turn * (corner + Vec3::Up() * out));
  mesh.uv.insert(mesh.uv.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
  for (std::uint32_t i : {0u, 3u, 2u, 0u, 2u, 1u}) mesh.triangles.push_back(first + i);
}

}  // namespace

std::shared_ptr<Mesh> FlatSquare(float side) {
  auto mesh = std::make_shared<Mesh>();
  AddFace(*mesh, side, Quat::Identity(), 0);
  mesh->RecalculateNormals();
  return mesh;
}

std::shared_ptr<Mesh> Cube(float side) {
  auto mesh = std::make_shared<Mesh>();
  for (Quat turn : {Quat::Identity(), Quat::FromAngleAxis(180, Vec3::Right()), Quat::FromAngleAxis(-90, Vec3::Forward()),
                    Quat::FromAngleAxis(90, Vec3::Forward()), Quat::FromAngleAxis(90, Vec3::Right()),
                    Quat::FromAngleAxis(-90, Vec3::Right())})
    AddFace(*mesh, side, turn, side / 2);
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace orvella
