/*
 * Builds the matrices that take a point from object to world to view to clip space, for column
 * vectors, so the rightmost factor applies first.
 */
#include "platform/render/matrix.h"

#include <cmath>

#include "platform/engine/transform.h"

namespace orvella {

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 out;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
      out.at(row, column) = sum;
    }
  return out;
}

ClipPoint Apply(const Mat4& matrix, Vec3 p) {
  auto row = [&](int r) { return matrix.at(r, 0) * p.x + matrix.at(r, 1) * p.y + matrix.at(r, 2) * p.z + matrix.at(r, 3); };
  return {row(0), row(1), row(2), row(3)};
}

// Each of the first three columns is where a scaled, rotated unit axis lands. The bottom row keeps
// the identity's 0, 0, 0, 1.
Mat4 PlacementOf(Vec3 position, Quat rotation, Vec3 scale) {
  const Vec3 axes[3] = {rotation * Vec3{scale.x, 0, 0}, rotation * Vec3{0, scale.y, 0}, rotation * Vec3{0, 0, scale.z}};
  Mat4 out;
  for (int column = 0; column < 3; ++column) {
    out.at(0, column) = axes[column].x;
    out.at(1, column) = axes[column].y;
    out.at(2, column) = axes[column].z;
  }
  out.at(0, 3) = position.x;
  out.at(1, 3) = position.y;
  out.at(2, 3) = position.z;
  return out;
}

Mat4 ObjectToWorld(const Transform& transform) {
  return PlacementOf(transform.position(), transform.rotation(), transform.worldScale());
}

Mat4 WorldToView(const Transform& camera) {
  const Quat inverse = Inverse(camera.rotation());
  // Undoing "rotate, then move" means rotating the negated position by the inverse. The camera's
  // scale is left out.
  const Vec3 shift = inverse * -camera.position();
  return PlacementOf(shift, inverse, Vec3::One());
}

Mat4 Perspective(float fovDegrees, float aspect, float near, float far) {
  const float f = 1.0f / std::tan(fovDegrees * 0.5f * kDeg2Rad);
  Mat4 out;
  out.at(0, 0) = f / aspect;
  out.at(1, 1) = f;
  // Depth grows along +z (the camera's forward axis), which clip space keeps as w.
  out.at(2, 2) = (far + near) / (far - near);
  // With near 1 and far 3, clip z is 2z - 3: depth 1 gives -1 / 1 = -1, and depth 3 gives 3 / 3 =
  // 1.
  out.at(2, 3) = -2 * far * near / (far - near);
  out.at(3, 2) = 1;
  out.at(3, 3) = 0;
  return out;
}

}  // namespace orvella
