#pragma once
#include <string>

#include "platform/engine/math.h"
#include "platform/ui/press_handler.h"

namespace orvella {

class Renderer;
class SceneObject;
class Transform;

// Puts its own object on a detected surface and lets the user move it
// there. Attached to an anchor the object is placed; a drag that begins on
// it (a touch on its object: taps on on-screen buttons never reach it) then
// moves it over the floor plane under the finger and shows the move
// indicator, and a finger resting on it shows the turn indicator. The
// shadow lies under a placed object whose model renderer is on.
//
// Journal "place": "PATH (X, Y, Z) (RX, RY, RZ) SCALE" (world position,
// rotation in degrees, x scale) at the end of every frame in which a placed
// object's pose changed: a tap that placed or moved it, a drag, a pinch or
// a turn. Main thread.
class Placer : public PressHandler {
 public:
  Renderer* modelRenderer = nullptr;  // the object's own shape
  SceneObject* translationIndicator = nullptr;
  SceneObject* rotationIndicator = nullptr;
  Transform* floor = nullptr;  // its height is where drags move the object
  float ProductSize = 1;       // the object's scale
  Renderer* shadowRenderer = nullptr;

  bool IsPlaced() const { return placed_; }
  // With an anchor the object becomes its child at local position zero and
  // is placed; with none it is detached, keeping where it is, and not placed.
  void SetProductAnchor(Transform* anchor);
  // Back to local position zero, the rotation it started with (the turn
  // its owner gave it, without the user's) and the product scale.
  void Reset();

  // Scales the object to ProductSize on all three axes and keeps its
  // rotation for Reset.
  void Start() override;
  void LateUpdate() override;
  void OnPressChanged(bool pressed) override;
  void OnDragBegan() override;
  void OnDragMoved(Vec2 delta) override;
  void OnDragEnded() override;

 private:
  void ShowIndicator(SceneObject* indicator, bool shown) const;
  std::string PoseText() const;

  Quat startRotation_ = Quat::Identity();
  bool placed_ = false;
  bool pressed_ = false;
  bool dragging_ = false;
  std::string journaledPose_;
};

}  // namespace orvella
