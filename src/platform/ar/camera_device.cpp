/*
 * Passes torch and focus switches to the backend and remembers the last value sent, so the getters
 * answer without asking it.
 */
#include "platform/ar/camera_device.h"

namespace orvella {

bool CameraDevice::SetTorch(bool on) {
  if (!backend_.hasTorch()) return false;
  backend_.SetTorch(on);
  torchOn_ = on;
  journal_.Record(channel::kTorch, on ? "on" : "off");
  return true;
}

void CameraDevice::SetFocusMode(FocusMode mode) {
  focusMode_ = mode;
  backend_.SetFocusMode(mode);
}

}  // namespace orvella
