#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvella {

// Moves its object as a free body, integrated every frame on the scaled
// frame time: forces added since the last frame act over that frame, then
// gravity and drag, then the position and rotation advance. Bodies do not
// collide with anything here, so a thrown object flies and falls for good.
// Journal "force": "PATH (x, y, z)" for each force added.
class PhysicsBody : public Component {
 public:
  // How a drawn position follows the simulated one; the simulation keeps
  // the value for the renderer and moves the same either way.
  enum class Interpolation { None, Interpolate, Extrapolate };
  // How fast bodies are tested against colliders; kept for the renderer.
  enum class CollisionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

  static constexpr Vec3 kGravity{0, -9.81f, 0};

  float mass = 1;         // above 0; a zero or negative mass counts as 1
  float drag = 0;         // per second, slows `velocity`
  float angularDrag = 0.05f;  // per second, slows `angularVelocity`
  bool useGravity = true;
  Interpolation interpolation = Interpolation::None;
  CollisionMode collisionMode = CollisionMode::Discrete;
  Vec3 velocity;         // world units per second
  Vec3 angularVelocity;  // degrees per second about the world axes

  // A force in world space acting over the next frame.
  void AddForce(Vec3 force);

  void Update() override;

 private:
  Vec3 pendingForce_;
};

}  // namespace orvella
