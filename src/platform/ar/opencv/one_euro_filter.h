#pragma once

namespace orvella {

// Smooths a noisy signal with little lag: a low-pass filter whose cut-off
// rises with the signal's speed, so a still value stays still and a moving
// one follows closely. Cut-offs in hertz; times in seconds.
class OneEuroFilter {
 public:
  OneEuroFilter(double minCutoff, double beta, double derivativeCutoff = 1) noexcept
      : minCutoff_(minCutoff), beta_(beta), derivativeCutoff_(derivativeCutoff) {}

  // The filtered value at `seconds`; the first value after a reset, or one
  // at a time not after the last, passes unchanged.
  double Filter(double value, double seconds) noexcept;
  void Reset() noexcept { primed_ = false; }

 private:
  double minCutoff_;
  double beta_;
  double derivativeCutoff_;
  bool primed_ = false;
  double last_ = 0;
  double lastDerivative_ = 0;
  double lastSeconds_ = 0;
};

}  // namespace orvella
