#include "platform/engine/physics_body.h"

#include <algorithm>
#include <sstream>

#include "platform/engine/journal.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace orvella {

void PhysicsBody::AddForce(Vec3 force) {
  pendingForce_ += force;
  std::ostringstream line;
  line << sceneObject().Path() << ' ' << force;
  world().journal().Record(channel::kForce, line.str());
}

void PhysicsBody::Update() {
  const float dt = static_cast<float>(world().time().frameDelta);
  if (dt <= 0) return;  // a paused frame keeps the force for the next one
  const float m = mass > 0 ? mass : 1;
  velocity += pendingForce_ * (dt / m);
  pendingForce_ = Vec3::Zero();
  if (useGravity) velocity += kGravity * dt;
  // Divided rather than subtracted so a large drag slows but never reverses.
  velocity = velocity / (1 + std::max(drag, 0.0f) * dt);
  angularVelocity = angularVelocity / (1 + std::max(angularDrag, 0.0f) * dt);

  Transform& t = transform();
  t.SetPosition(t.position() + velocity * dt);
  if (const float speed = Magnitude(angularVelocity); speed > 0)
    t.Rotate(angularVelocity / speed, speed * dt, false);
}

}  // namespace orvella
