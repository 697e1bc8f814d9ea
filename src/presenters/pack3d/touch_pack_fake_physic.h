#pragma once
#include "platform/engine/math.h"
#include "presenters/pack3d/pack_piece.h"

namespace orvella {

class PhysicsBody;

// The loose copy of the pack's lid, a free body: a flick across it pushes it
// away from the camera in the direction of the swipe, always with the same
// strength; a loss of the image puts it back at the world origin, at rest
// and hidden. The body journals each push ("force PATH (x, y, z)").
class TouchPackFakePhysic : public PackPiece {
 public:
  static constexpr float kFlickStrength = 6000;

  PhysicsBody* body = nullptr;  // its own, taken when it starts
  Vec3 startPos;                // the world point where the drag began

  void Start() override;
  void OnDragBegan() override;
  void OnDragEnded() override;

 protected:
  void OnImageLost() override;

 private:
  // The world point under the pointer at the depth of this object from the
  // main camera; false without a main camera.
  bool PointUnderPointer(Vec3& point) const;
};

// The push of a flick from `start` to `end`: the swipe with its length as
// depth, made unit, times the strength.
Vec3 FlickForce(Vec3 start, Vec3 end);

}  // namespace orvella
