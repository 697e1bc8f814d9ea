/*
 * Turns a drag across the object into one push of its body. OnDragBegan keeps the world point
 * under the pointer, OnDragEnded takes a second one, and FlickForce makes a force from the pair.
 */
#include "presenters/pack3d/touch_pack_fake_physic.h"

#include "platform/engine/camera.h"
#include "platform/engine/physics_body.h"
#include "platform/engine/scene_object.h"

namespace orvella {

Vec3 FlickForce(Vec3 start, Vec3 end) {
  Vec3 swipe = end - start;
  // The length replaces whatever z the swipe had: (3, 4, 0) becomes (3, 4, 5), and the force is
  // about (2546, 3394, 4243), of length 6000.
  swipe.z = Magnitude(swipe);
  return Normalized(swipe) * TouchPackFakePhysic::kFlickStrength;
}

void TouchPackFakePhysic::Start() {
  PackPiece::Start();
  body = sceneObject().ComponentOf<PhysicsBody>();
}

void TouchPackFakePhysic::OnImageLost() {
  transform().SetPosition(Vec3::Zero());
  if (body) body->velocity = Vec3::Zero();
  sceneObject().SetActiveFlag(false);
}

bool TouchPackFakePhysic::PointUnderPointer(Vec3& point) const {
  const Camera* camera = Camera::Main(sceneObject().scene());
  if (!camera) return false;
  const Vec2 screen = pointerPosition();
  const float depth = transform().position().z - camera->transform().position().z;
  point = camera->ScreenToWorld({screen.x, screen.y, depth});
  return true;
}

void TouchPackFakePhysic::OnDragBegan() { PointUnderPointer(startPos); }

void TouchPackFakePhysic::OnDragEnded() {
  Vec3 end;
  if (body && PointUnderPointer(end)) body->AddForce(FlickForce(startPos, end));
}

}  // namespace orvella
