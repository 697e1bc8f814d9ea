#pragma once
#include "platform/engine/math.h"

namespace orvella {

// Tells a shake of the phone from its accelerometer readings: a low-pass
// filter follows the readings slowly, and a reading that differs from it by
// at least the threshold (in g) is a shake. Read once a frame.
class ShakeDetector {
 public:
  float accelerometerUpdateInterval = 1.0f / 60;
  float lowPassKernelWidthInSeconds = 1;
  float shakeDetectionThreshold = 10;  // squared by Start
  float lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
  Vec3 lowPassValue;
  Vec3 acceleration;
  Vec3 deltaAcceleration;

  // Squares the threshold and starts the filter at the current reading.
  void Start(Vec3 reading);
  // Moves the filter on by one reading; true when that reading is a shake.
  bool Shaken(Vec3 reading);
};

}  // namespace orvella
