/*
 * Turns mouse events into two streams: the touch gestures hear the finger, and the pointer input
 * presses a widget or whatever lies under the point. A press starts both, and moves and the
 * release count only while it is down. The wheel needs no press.
 */
#include "tools/desktop/mouse_finger.h"

#include <cmath>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/render/frame_looks.h"
#include "platform/render/ui_layer.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/press_handler.h"
#include "platform/ui/sprite.h"
#include "platform/ui/touch_gestures.h"

namespace orvella {
namespace {

constexpr int kFinger = 0;
constexpr float kTwistDegreesPerPixel = 0.5f;
constexpr float kPinchPerWheelStep = 1.1f;

// Whether `point` falls on the object's widget as the frame draws it
// (position and size only: a turned or scaled widget is taken as upright).
bool Covers(const SceneObject& object, const UiLayerFrame& frame, Vec2 point) {
  // A widget without an enabled, filled image is taken as a button plate centred on its position.
  Vec2 size = frame_looks::kButtonPlateSize;
  Vec2 pivot{0.5f, 0.5f};
  if (const auto* image = object.ComponentOf<ImageSlot>(); image && image->enabled() && image->sprite()) {
    size = {static_cast<float>(image->sprite()->width), static_cast<float>(image->sprite()->height)};
    pivot = image->sprite()->pivot;
  }
  const Vec3 at = object.transform().position();
  // The pivot says which part of the picture sits at the position: 200 wide with pivot 0.5 at x
  // 300 covers 200 to 400.
  const Vec2 low = frame.ToPixels({at.x - pivot.x * size.x, at.y - pivot.y * size.y});
  const Vec2 high = frame.ToPixels({at.x + (1 - pivot.x) * size.x, at.y + (1 - pivot.y) * size.y});
  return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

// The last widget in drawing order under the point: the one on top.
void FindTouched(SceneObject& object, const UiLayerFrame& frame, Vec2 point, SceneObject*& touched) {
  // An inactive or destroyed object hides its whole subtree from the touch.
  if (!object.activeFlag() || object.destroyed()) return;
  for (const PressHandler* handler : object.ComponentsOf<PressHandler>())
    if (handler->enabled() && Covers(object, frame, point)) touched = &object;
  // Children come after their parent, and each later hit overwrites the earlier one.
  for (SceneObject* child : object.children()) FindTouched(*child, frame, point, touched);
}

}  // namespace

void MouseFinger::Press(Vec2 point) {
  down_ = true;
  last_ = point;
  TouchGestures::Of(world_).Down(kFinger, point);
  Scene* scene = world_.scene();
  if (!scene) return;
  const UiLayerFrame frame = UiLayerFrame::For(world_.device().screenWidth(), world_.device().screenHeight());
  SceneObject* touched = nullptr;
  // Start from the roots only; the recursion reaches the children.
  for (const auto& object : scene->objects())
    if (!object->parent()) FindTouched(*object, frame, point, touched);
  PointerInput pointer(world_);
  // A widget that doesn't take the press lets it through to the point itself.
  if (!touched || !pointer.Press(*touched, point)) pointer.PressAt(point);
}

void MouseFinger::Move(Vec2 point, bool twisting) {
  if (!down_) return;
  if (twisting) {
    // Only the step since the last move counts: 40 pixels to the right twist by 20 degrees. The
    // pinch factor 1 leaves the size alone.
    TouchGestures::Of(world_).Stroke(point, {}, (point.x - last_.x) * kTwistDegreesPerPixel, 1);
  } else {
    TouchGestures::Of(world_).MoveTo(kFinger, point);
    PointerInput pointer(world_);
    if (pointer.pressing()) pointer.MoveTo(point);
  }
  // Kept up in both modes, so pressing Shift in mid-drag starts the twist from here, without a
  // jump.
  last_ = point;
}

void MouseFinger::Release() {
  if (!down_) return;
  down_ = false;
  TouchGestures::Of(world_).Lift(kFinger);
  PointerInput pointer(world_);
  if (pointer.pressing()) pointer.Release();
}

void MouseFinger::Wheel(Vec2 point, double steps) {
  // Steps multiply: two give 1.21, one back about 0.91, and none gives 1.
  TouchGestures::Of(world_).Stroke(point, {}, 0, static_cast<float>(std::pow(kPinchPerWheelStep, steps)));
}

}  // namespace orvella
