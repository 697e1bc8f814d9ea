/*
 * Implements the scalar, vector and quaternion arithmetic declared in the header as free functions
 * without shared state. Rotations are built from an axis and angle or from perpendicular axes,
 * combined by quaternion product, and read back as Euler angles or axis and angle. Normalising
 * turns near-zero input into an exact zero vector or the identity rotation, and callers here test
 * for that exact value. Since q and -q mean the same rotation, code that compares, blends or
 * measures rotations handles the sign explicitly.
 */
#include "platform/engine/math.h"

#include <cmath>
#include <numbers>
#include <ostream>

namespace orvella {

namespace {

// Below this length a vector or quaternion counts as zero.
constexpr float kTinyLength = 1e-6f;

// Wraps degrees into [0, 360), also when rounding lands on 360 itself.
float WrapDegrees(double degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 here and the next line makes it 270.
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  const float result = static_cast<float>(wrapped);
  // A tiny negative such as -1e-9 becomes just under 360 in double and rounds to 360 as a float.
  return result >= 360.0f ? 0.0f : result;
}

// The turn of least angle that takes Forward onto the unit vector to.
Quat TurnFromForward(Vec3 to) {
  const Vec3 from = Vec3::Forward();
  const float d = Dot(from, to);
  // For opposite vectors the cross product and 1 + d both vanish, leaving no axis, so a half turn
  // about Up is chosen.
  if (d < -1.0f + kTinyLength) return Quat::FromAngleAxis(180.0f, Vec3::Up());
  const Vec3 c = Cross(from, to);
  // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which normalise to the
  // sine and cosine of half the angle. For Right this gives (0, 1, 0, 1), a 90 degree turn about
  // Up.
  return Normalized(Quat{c.x, c.y, c.z, 1.0f + d});
}

// Rotation whose matrix has the columns right, up, forward (orthonormal).
Quat FromBasis(Vec3 r, Vec3 u, Vec3 f) {
  // Each branch takes the square root for a component that is well away from zero, and s is four
  // times that component. Dividing by s therefore stays stable, even for half turns where w is
  // zero.
  const float trace = r.x + u.y + f.z;
  Quat q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return Normalized(q);
}

}  // namespace

// ---- Scalars ----

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return LerpUnbounded(a, b, Clamp01(t)); }
float LerpUnbounded(float a, float b, float t) { return a + (b - a) * t; }

float LerpFraction(float a, float b, float v) {
  // Avoids dividing by zero; a reversed range still works, so (10, 0, 2.5) gives 0.75.
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float StepTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Wrap(float t, float length) {
  // floor rounds downwards, so negatives wrap upwards: -90 with length 360 gives 270.
  const float r = t - std::floor(t / length) * length;
  return (r >= length || r < 0) ? 0.0f : r;
}

float AngleDifference(float current, float target) {
  // From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it is 340, which becomes
  // -20.
  const float d = Wrap(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

// ---- Vectors ----

float Magnitude(Vec2 a) { return std::sqrt(SquaredLength(a)); }
float Magnitude(Vec3 a) { return std::sqrt(SquaredLength(a)); }

Vec2 Normalized(Vec2 a) {
  const float m = Magnitude(a);
  return m < kTinyLength ? Vec2{} : a / m;
}

Vec3 Normalized(Vec3 a) {
  const float m = Magnitude(a);
  return m < kTinyLength ? Vec3{} : a / m;
}

float Distance(Vec2 a, Vec2 b) { return Magnitude(a - b); }
float Distance(Vec3 a, Vec3 b) { return Magnitude(a - b); }

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnbounded(a, b, Clamp01(t)); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnbounded(a, b, Clamp01(t)); }
Vec2 LerpUnbounded(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
Vec3 LerpUnbounded(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

bool ApproxEqual(Vec2 a, Vec2 b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

bool ApproxEqual(Vec3 a, Vec3 b, float eps) {
  // Compares each component separately, so the tolerance is a box and not a distance.
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

// ---- Rotations ----

Quat Quat::FromEuler(Vec3 degrees) { return FromEuler(degrees.x, degrees.y, degrees.z); }

Quat Quat::FromEuler(float x, float y, float z) {
  return FromAngleAxis(y, Vec3::Up()) * FromAngleAxis(x, Vec3::Right()) * FromAngleAxis(z, Vec3::Forward());
}

Quat Quat::FromAngleAxis(float degrees, Vec3 axis) {
  const Vec3 n = Normalized(axis);
  // The exact comparison works because Normalized returns exactly zero for an axis that is too
  // short.
  if (n == Vec3{}) return Identity();
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::RotationLookingAlong(Vec3 forward, Vec3 up) {
  const Vec3 f = Normalized(forward);
  if (f == Vec3{}) return Identity();
  // Right is perpendicular to both inputs, and the up passed on is rebuilt from f and r, so the
  // basis stays orthonormal even when the given up leans.
  const Vec3 r = Normalized(Cross(up, f));
  if (r == Vec3{}) return TurnFromForward(f);  // up is along forward: any roll will do
  return FromBasis(r, Cross(f, r), f);
}

Vec3 Quat::EulerDegrees() const {
  // Read in double from the rotation matrix R = Ry * Rx * Rz: the matrix of a
  // normalised quaternion is then exact enough that the split into y and z
  // stays right even a hair away from x = +-90.
  const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (n == 0) return {};
  const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
  const double m00 = 1 - 2 * (qy * qy + qz * qz);
  const double m02 = 2 * (qx * qz + qw * qy);
  const double m10 = 2 * (qx * qy + qw * qz);
  const double m11 = 1 - 2 * (qx * qx + qz * qz);
  const double m12 = 2 * (qy * qz - qw * qx);
  const double m20 = 2 * (qx * qz - qw * qy);
  const double m22 = 1 - 2 * (qx * qx + qy * qy);
  // This is never negative, so x is read within -90 to 90 before wrapping. Other angles return as
  // an equivalent triple: (100, 0, 0) reads back as (80, 180, 180).
  const double cosX = std::hypot(m02, m22);
  double ex, ey, ez;
  if (cosX > 1e-9) {
    ex = std::atan2(-m12, cosX);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
    constexpr double kHalfPi = std::numbers::pi / 2;
    ex = m12 < 0 ? kHalfPi : -kHalfPi;
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  const double toDeg = 180.0 / std::numbers::pi;
  return {WrapDegrees(ex * toDeg), WrapDegrees(ey * toDeg), WrapDegrees(ez * toDeg)};
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
  Quat q = Normalized(*this);
  // Choosing the sign with w at or above zero keeps the angle within 180: 270 degrees about Up
  // becomes 90 about the opposite axis.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  const Vec3 v{q.x, q.y, q.z};
  const float s = Magnitude(v);
  degrees = 2.0f * std::atan2(s, q.w) * kRad2Deg;
  axis = s < kTinyLength ? Vec3::Right() : v / s;
}

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Equals q * v * Inverse(q) for a unit quaternion, using two cross products; q is not normalised
// here, so callers must pass unit length.
Vec3 operator*(Quat q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = Cross(u, v) * 2.0f;
  return v + t * q.w + Cross(u, t);
}

Quat Inverse(Quat q) {
  const float n = Dot(q, q);
  if (n < kTinyLength * kTinyLength) return Quat::Identity();
  // Dividing by the squared length makes this a true inverse for quaternions that are not unit
  // length too.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quat Normalized(Quat q) {
  const float m = std::sqrt(Dot(q, q));
  if (m < kTinyLength) return Quat::Identity();
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Angle(Quat a, Quat b) {
  // From the relative turn, not acos of the dot: acos is too coarse near 1.
  const Quat r = Normalized(Inverse(a) * b);
  const float s = Magnitude(Vec3{r.x, r.y, r.z});
  // The absolute value treats r and -r alike, which keeps the result within 0 to 180.
  return 2.0f * std::atan2(s, std::fabs(r.w)) * kRad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpUnbounded(a, b, Clamp01(t)); }

Quat SlerpUnbounded(Quat a, Quat b, float t) {
  a = Normalized(a);
  b = Normalized(b);
  float cosTheta = Dot(a, b);
  // A negative dot means b lies on the far side, so its negation, the same rotation, gives the
  // shorter arc.
  if (cosTheta < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  float wa, wb;
  if (cosTheta > 0.9995f) {
    // Nearly the same rotation: a straight blend is exact enough and stable.
    wa = 1.0f - t;
    wb = t;
  } else {
    // The angle here is half the turn between a and b. For a 120 degree turn it is 60, and t = 0.5
    // gives both weights sin 30 / sin 60 = 0.577, which blend to a 60 degree turn.
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Normalized(Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                         wa * a.w + wb * b.w});
}

bool ApproxEqual(Quat a, Quat b, float eps) {
  const auto close = [eps](Quat p, Quat q, float sign) {
    return std::fabs(p.x - sign * q.x) <= eps && std::fabs(p.y - sign * q.y) <= eps &&
           std::fabs(p.z - sign * q.z) <= eps && std::fabs(p.w - sign * q.w) <= eps;
  };
  return close(a, b, 1.0f) || close(a, b, -1.0f);
}

std::ostream& operator<<(std::ostream& os, Vec2 v) { return os << '(' << v.x << ", " << v.y << ')'; }

std::ostream& operator<<(std::ostream& os, Vec3 v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

std::ostream& operator<<(std::ostream& os, Quat q) {
  return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace orvella
