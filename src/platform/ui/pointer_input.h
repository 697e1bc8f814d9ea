#pragma once
#include "platform/engine/math.h"

namespace orvella {

class SceneObject;
class Scene;
class World;
struct PointerState;

enum class PointerKind { Touch, Mouse };

// The simulated pointer of a world, driven by tests and the scenario runner:
// they name the touched object instead of a screen hit. Every PointerInput of
// one world shares the same pointer.
//
// A press goes through only to an active object, and only while the scene
// has a live UiCamera whose switch for that kind of pointer is on; the rest
// of that touch (moves, release) follows the press. Handlers are the
// PressHandler components of the touched object.
class PointerInput {
 public:
  explicit PointerInput(World& world);

  // False when the press did not go through (nothing was told).
  bool Press(SceneObject& target, Vec2 screenPoint = {}, PointerKind kind = PointerKind::Touch);
  // A touch on a 3D object: the press goes to the object of the nearest
  // collider under the screen point, on a ray from the scene's main camera.
  // False when there is no main camera or the ray meets nothing.
  bool PressAt(Vec2 screenPoint, PointerKind kind = PointerKind::Touch);
  // The first move of a press starts a drag, told while the pointer is
  // still where the drag began; each move then reports its delta.
  void MoveTo(Vec2 screenPoint);
  void MoveBy(Vec2 delta);
  // Ends the touch: drag end, release, and a click when it did not move.
  void Release();
  // Press and release in one go: a click.
  bool Tap(SceneObject& target, Vec2 screenPoint = {}, PointerKind kind = PointerKind::Touch);

  bool pressing() const;
  // The touched object while the touch lasts and the object lives.
  SceneObject* pressed() const;
  Vec2 position() const;

  // Whether the scene's UI cameras let this kind of pointer through.
  static bool Accepts(const Scene& scene, PointerKind kind);

 private:
  template <class Notify>
  void Tell(Notify notify) const;

  World& world_;
  PointerState& state_;
};

}  // namespace orvella
