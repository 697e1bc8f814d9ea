#include "platform/ar/camera_device.h"

namespace orvella {

bool CameraDevice::SetTorch(bool on) {
  if (!hasTorch) return false;
  torchOn_ = on;
  journal_.Record(channel::kTorch, on ? "on" : "off");
  return true;
}

}  // namespace orvella
