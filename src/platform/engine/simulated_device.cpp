/*
 * Answers location starts and key releases for the simulated phone at once, without real hardware.
 */
#include "platform/engine/simulated_device.h"

namespace orvella {

void SimulatedDevice::StartLocation() {
  locationStatus_ = locationEnabledByUser_ ? LocationStatus::Running : LocationStatus::Failed;
}

void SimulatedDevice::ReleaseKey(Key key) {
  if (keyHandler_) keyHandler_(key);
}

}  // namespace orvella
