/*
 * Simulates one touch or mouse press at a time and passes it to the press handlers on the target
 * object. Press records the target, the first real move turns the press into a drag, and Release
 * ends it with either a drag end or a click. Tell looks the target up afresh for each
 * notification, so once a handler destroys the object or changes the scene, later notifications
 * reach nobody.
 */
#include "platform/ui/pointer_input.h"

#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/raycast.h"
#include "platform/engine/world.h"
#include "platform/ui/press_handler.h"
#include "platform/ui/ui_camera.h"

namespace orvella {

// Kept by the world, so that short-lived PointerInput objects see the same touch. The pointers own
// nothing and can dangle; read the target through pressed().
struct PointerState {
  SceneObject* target = nullptr;
  Scene* scene = nullptr;
  Vec2 position;
  bool down = false;
  bool dragging = false;
};

PointerInput::PointerInput(World& world) : world_(world), state_(world.ClassState<PointerState>()) {}

bool PointerInput::Accepts(const Scene& scene, PointerKind kind) {
  for (const UiCamera* camera : scene.FindComponents<UiCamera>())
    if (camera->activeAndEnabled() && (kind == PointerKind::Touch ? camera->touchInput() : camera->mouseInput()))
      return true;
  return false;
}

SceneObject* PointerInput::pressed() const {
  // The object may have been destroyed, or its scene unloaded, since the press.
  if (!state_.down || !state_.target || world_.scene() != state_.scene) return nullptr;
  // The stored target is compared by address and not dereferenced, since it may already be freed.
  // The scene check above must come first, because this loop reads the stored scene.
  for (const auto& o : state_.scene->objects())
    if (o.get() == state_.target) return o->destroyed() ? nullptr : state_.target;
  return nullptr;
}

template <class Notify>
void PointerInput::Tell(Notify notify) const {
  SceneObject* target = pressed();
  if (!target) return;
  for (PressHandler* h : target->ComponentsOf<PressHandler>())
    if (h->activeAndEnabled()) notify(*h);
}

bool PointerInput::Press(SceneObject& target, Vec2 screenPoint, PointerKind kind) {
  // An unfinished touch is ended before the checks, so it is over even when the new press is then
  // refused.
  if (state_.down) Release();
  Scene* scene = world_.scene();
  if (!scene || &target.scene() != scene || !target.activeInTree() || !Accepts(*scene, kind)) return false;
  state_.target = &target;
  state_.scene = scene;
  state_.position = screenPoint;
  state_.down = true;
  state_.dragging = false;
  Tell([](PressHandler& h) { h.OnPressChanged(true); });
  return true;
}

void PointerInput::MoveTo(Vec2 screenPoint) { MoveBy(screenPoint - state_.position); }

void PointerInput::MoveBy(Vec2 delta) {
  // A zero move starts no drag, so the touch can still end as a click.
  if (!state_.down || (delta.x == 0 && delta.y == 0)) return;
  if (!state_.dragging) {
    state_.dragging = true;
    Tell([](PressHandler& h) { h.OnDragBegan(); });
  }
  // A first move by (5, 0) from (10, 10) tells OnDragBegan at (10, 10) and OnDragMoved at (15,
  // 10).
  state_.position += delta;
  Tell([delta](PressHandler& h) { h.OnDragMoved(delta); });
}

void PointerInput::Release() {
  if (!state_.down) return;
  if (state_.dragging) Tell([](PressHandler& h) { h.OnDragEnded(); });
  Tell([](PressHandler& h) { h.OnPressChanged(false); });
  if (!state_.dragging) Tell([](PressHandler& h) { h.OnClick(); });
  // Cleared only after the last Tell, which needs the press still down and its target set.
  state_.down = false;
  state_.dragging = false;
  state_.target = nullptr;
  state_.scene = nullptr;
}

bool PointerInput::PressAt(Vec2 screenPoint, PointerKind kind) {
  Scene* scene = world_.scene();
  const Camera* camera = scene ? Camera::Main(*scene) : nullptr;
  if (!camera) return false;
  const Vec3 origin = camera->transform().position();
  // Raycast is given a direction, so the camera's position is subtracted from the world point.
  const auto hit = Raycast(*scene, origin, camera->ScreenToWorld({screenPoint.x, screenPoint.y, 1}) - origin);
  return hit && Press(hit->collider->sceneObject(), screenPoint, kind);
}

bool PointerInput::Tap(SceneObject& target, Vec2 screenPoint, PointerKind kind) {
  if (!Press(target, screenPoint, kind)) return false;
  Release();
  return true;
}

bool PointerInput::pressing() const { return state_.down; }

Vec2 PointerInput::position() const { return state_.position; }

}  // namespace orvella
