#pragma once
#include <array>

#include "platform/engine/math.h"

namespace orvella {

class Transform;

// A 4 × 4 matrix in column-major order (m[column * 4 + row]), as GL takes it.
struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
  float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
};

// A point after a projection, before the division by w.
struct ClipPoint {
  float x = 0, y = 0, z = 0, w = 1;
};

// Applies b, then a.
Mat4 operator*(const Mat4& a, const Mat4& b);
ClipPoint Apply(const Mat4& matrix, Vec3 point);

// Scale, then rotation, then translation: how a transform places its
// object's points in the world (the engine's lossy world scale included).
Mat4 PlacementOf(Vec3 position, Quat rotation, Vec3 scale);
Mat4 ObjectToWorld(const Transform& transform);
// Into the camera's own axes: x right, y up, z the depth in front of it.
Mat4 WorldToView(const Transform& camera);
// Perspective of a camera whose vertical field of view is `fovDegrees`,
// from its view axes to GL's clip space (depth -1 at `near`, 1 at `far`),
// matching Camera::WorldToScreen.
Mat4 Perspective(float fovDegrees, float aspect, float near, float far);

}  // namespace orvella
