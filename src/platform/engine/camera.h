#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvella {

class Scene;

// A perspective camera looking along its object's forward axis, filling the
// device's screen. Screen points are in pixels from the bottom-left corner;
// their z is the depth in world units along the camera's forward axis.
class Camera : public Component {
 public:
  static constexpr const char* kMainTag = "MainCamera";

  float fieldOfView = 60;  // vertical, degrees

  // The first active, enabled camera on an object tagged "MainCamera", or none.
  static Camera* Main(const Scene& scene);

  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec3 screen) const;

 private:
  // Half the view's width and height at depth 1.
  Vec2 HalfExtent() const;
};

}  // namespace orvella
