/*
 * Separates sudden movement from gravity and slow tilting by subtracting a running average from
 * each reading.
 */
#include "shell/camera_menu/shake_detector.h"

namespace orvella {

void ShakeDetector::Start(Vec3 reading) {
  // Lets Shaken compare squared lengths without a square root: the default 10 becomes 100.
  shakeDetectionThreshold *= shakeDetectionThreshold;
  lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
  lowPassValue = reading;
}

bool ShakeDetector::Shaken(Vec3 reading) {
  acceleration = reading;
  lowPassValue = Lerp(lowPassValue, acceleration, lowPassFilterFactor);
  deltaAcceleration = acceleration - lowPassValue;
  return SquaredLength(deltaAcceleration) >= shakeDetectionThreshold;
}

}  // namespace orvella
