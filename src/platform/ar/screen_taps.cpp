/*
 * Hands queued taps to the frames one at a time and tells whether a finger is down.
 */
#include "platform/ar/screen_taps.h"

#include "platform/engine/world.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/touch_gestures.h"

namespace orvella {

ScreenTaps& ScreenTaps::Of(World& world) {
  auto& taps = world.ClassState<ScreenTaps>();
  if (!taps.hooked_) {
    taps.hooked_ = true;
    world.AddFrameHook(FramePhase::Events, [&taps] { taps.TakeNext(); });
  }
  return taps;
}

void ScreenTaps::TakeNext() {
  // Cleared before the queue is looked at, so a tap lasts one frame even when none follows.
  current_.reset();
  if (pending_.empty()) return;
  current_ = pending_.front();
  pending_.pop_front();
}

bool AnyFingerDown(World& world) {
  return PointerInput(world).pressing() || TouchGestures::Of(world).fingerCount() > 0;
}

}  // namespace orvella
