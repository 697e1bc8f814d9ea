/*
 * Finds the scene's main camera and converts points between world space and screen pixels. Both
 * conversions scale by the view's half extent at the point's depth, so one undoes the other for
 * any non-zero depth.
 */
#include "platform/engine/camera.h"

#include <cmath>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace orvella {

Camera* Camera::Main(const Scene& scene) {
  for (SceneObject* o : scene.FindAllTagged(kMainTag))
    if (auto* camera = o->ComponentOf<Camera>(); camera && camera->activeAndEnabled()) return camera;
  return nullptr;
}

Vec2 Camera::HalfExtent() const {
  Device& device = world().device();
  // At 60 degrees this is tan(30°), about 0.577; a 1920x1080 screen then gives a half width of
  // about 1.026.
  const float height = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  const float aspect = static_cast<float>(device.screenWidth()) / static_cast<float>(device.screenHeight());
  return {height * aspect, height};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Vec3 local = Inverse(transform().rotation()) * (world - transform().position());
  // A point on the camera's plane has no projection; keep it finite.
  if (local.z == 0) return {0, 0, 0};
  const Vec2 half = HalfExtent() * local.z;
  const Device& device = this->world().device();
  // Maps -1..1 across the view to 0..width, so local.x = 0 lands on 960 of 1920 pixels.
  return {(local.x / half.x + 1) * 0.5f * static_cast<float>(device.screenWidth()),
          (local.y / half.y + 1) * 0.5f * static_cast<float>(device.screenHeight()), local.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
  const Device& device = world().device();
  const Vec2 half = HalfExtent() * screen.z;
  const Vec3 local{(2 * screen.x / static_cast<float>(device.screenWidth()) - 1) * half.x,
                   (2 * screen.y / static_cast<float>(device.screenHeight()) - 1) * half.y, screen.z};
  return transform().position() + transform().rotation() * local;
}

}  // namespace orvella
