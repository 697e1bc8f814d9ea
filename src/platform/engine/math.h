#pragma once
#include <iosfwd>

// Vectors, rotations and scalar helpers. Left-handed coordinates, y up:
// Right = +x, Up = +y, Forward = +z. Angles are in degrees unless a name
// says otherwise.
namespace orvella {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// ---- Scalars ----

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnbounded(float a, float b, float t);
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float LerpFraction(float a, float b, float v);
// Steps current towards target by at most maxDelta, never past it.
float StepTowards(float current, float target, float maxDelta);
// Wraps t into [0, length).
float Wrap(float t, float length);
// Shortest signed difference target - current, in (-180, 180].
float AngleDifference(float current, float target);

// ---- Vectors ----

struct Vec2 {
  float x = 0, y = 0;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, Vec2 a) { return a * s; }
constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

constexpr Vec2& operator+=(Vec2& a, Vec2 b) { return a = a + b; }
constexpr Vec2& operator-=(Vec2& a, Vec2 b) { return a = a - b; }
constexpr Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }
constexpr Vec3& operator-=(Vec3& a, Vec3 b) { return a = a - b; }

// Component-wise product.
constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr float SquaredLength(Vec2 a) { return Dot(a, a); }
constexpr float SquaredLength(Vec3 a) { return Dot(a, a); }
float Magnitude(Vec2 a);
float Magnitude(Vec3 a);
// Unit length; a (near-)zero vector comes back as zero.
Vec2 Normalized(Vec2 a);
Vec3 Normalized(Vec3 a);
float Distance(Vec2 a, Vec2 b);
float Distance(Vec3 a, Vec3 b);

Vec2 Lerp(Vec2 a, Vec2 b, float t);  // t clamped to [0, 1]
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec2 LerpUnbounded(Vec2 a, Vec2 b, float t);
Vec3 LerpUnbounded(Vec3 a, Vec3 b, float t);

bool ApproxEqual(Vec2 a, Vec2 b, float eps = 1e-4f);
bool ApproxEqual(Vec3 a, Vec3 b, float eps = 1e-4f);

// ---- Rotations ----

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  // Rotates z degrees about Z, then x about X, then y about Y.
  static Quat FromEuler(Vec3 degrees);
  static Quat FromEuler(float x, float y, float z);
  static Quat FromAngleAxis(float degrees, Vec3 axis);
  // Turns Forward onto forward, keeping Up as close to up as it can.
  static Quat RotationLookingAlong(Vec3 forward, Vec3 up = Vec3::Up());

  // The inverse of Euler, each angle in [0, 360).
  Vec3 EulerDegrees() const;
  // Angle in [0, 180] degrees about a unit axis; identity gives 0 about Right.
  void ToAngleAxis(float& degrees, Vec3& axis) const;
};

// Applies b, then a.
Quat operator*(Quat a, Quat b);
Vec3 operator*(Quat q, Vec3 v);
constexpr bool operator==(Quat a, Quat b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

Quat Inverse(Quat q);
Quat Normalized(Quat q);
constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// The angle in degrees of the rotation that takes a to b.
float Angle(Quat a, Quat b);
// Along the shorter arc; t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
Quat SlerpUnbounded(Quat a, Quat b, float t);
// q and -q are the same rotation and compare equal.
bool ApproxEqual(Quat a, Quat b, float eps = 1e-4f);

std::ostream& operator<<(std::ostream& os, Vec2 v);
std::ostream& operator<<(std::ostream& os, Vec3 v);
std::ostream& operator<<(std::ostream& os, Quat q);

}  // namespace orvella
