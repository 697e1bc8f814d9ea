/*
 * Repeats the request each frame, so a focus mode set elsewhere lasts only until the next Update.
 */
#include "shell/capture/camera_focus_manager.h"

#include "platform/ar/tracking_engine.h"
#include "platform/engine/world.h"

namespace orvella {

void CameraFocusManager::Update() {
  world().Require<TrackingEngine>().camera().SetFocusMode(FocusMode::ContinuousAuto);
}

}  // namespace orvella
