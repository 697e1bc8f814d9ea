/*
 * Applies the frame's two-finger gesture to the augmentation, the pinch before the twist.
 */
#include "platform/ar/touch_handler.h"

#include "platform/ar/screen_taps.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/touch_gestures.h"

namespace orvella {

bool TouchHandler::DoubleTap() const {
  const auto& tap = ScreenTaps::Of(world()).thisFrame();
  return tap && tap->count == 2;
}

void TouchHandler::Update() {
  if (!m_AugmentationObject || !PointerInput::Accepts(sceneObject().scene(), PointerKind::Touch)) return;
  const TouchGestures& fingers = TouchGestures::Of(world());
  // The ratio builds on the current scale: frames of 1.1 and 1.1 take a scale of 1 to 1.21. At
  // exactly 1 the scale is not written.
  if (enablePinchScaling && fingers.pinchRatio() != 1)
    m_AugmentationObject->SetLocalScale(m_AugmentationObject->localScale() * fingers.pinchRatio());
  // Seen from above, y up: a turn about +y is clockwise.
  if (enableRotation && fingers.twistDegrees() != 0)
    m_AugmentationObject->Rotate(Vec3::Up(), -fingers.twistDegrees(), false);
}

}  // namespace orvella
