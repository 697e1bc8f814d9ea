/*
 * Moves the object with the fingers in one of two ways: a UI object shifts by pixels, while any
 * other is projected to the screen, shifted there and projected back at the same depth.
 */
#include "presenters/scene_behaviours/simple_move.h"

#include "platform/engine/camera.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/touch_gestures.h"
#include "platform/web/layout_rect.h"

namespace orvella {

void SimpleMove::LateUpdate() {
  const Vec2 delta = TouchGestures::Of(world()).screenDelta();
  if (delta == Vec2{}) return;
  if (auto* rect = sceneObject().ComponentOf<LayoutRect>()) {
    transform().SetLocalPosition(transform().localPosition() + Vec3{delta.x, delta.y, 0});
    // Both offsets take the same delta, so the rectangle moves without changing size.
    rect->offsetMin += delta;
    rect->offsetMax += delta;
    return;
  }
  const Camera* camera = Camera::Main(*world().scene());
  if (!camera) return;
  const Vec3 screen = camera->WorldToScreen(transform().position());
  if (screen.z <= 0) return;
  transform().SetPosition(camera->ScreenToWorld({screen.x + delta.x, screen.y + delta.y, screen.z}));
}

}  // namespace orvella
