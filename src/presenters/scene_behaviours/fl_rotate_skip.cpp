/*
 * Turns the object in steps from an endless task; the first step comes after a wait, not at once.
 */
#include "presenters/scene_behaviours/fl_rotate_skip.h"

#include "platform/engine/scene_object.h"

namespace orvella {

void FLRotateSkip::Start() { StartTask(Skip()); }

Task FLRotateSkip::Skip() {
  for (;;) {
    co_await WaitSeconds{skipTime};
    transform().Rotate(Vec3::Forward(), -skipAngle);
  }
}

}  // namespace orvella
