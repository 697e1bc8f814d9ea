#include "platform/ar/camera_device.h"

namespace orvella {

bool CameraDevice::SetTorch(bool on) {
  if (!hasTorch) return false;
  torchOn_ = on;
  journal_.Record("torch", on ? "on" : "off");
  return true;
}

}  // namespace orvella
