#include "platform/ar/opencv/one_euro_filter.h"

#include <cmath>
#include <numbers>

namespace orvella {

namespace {

// The weight of the new sample for a first-order low pass at `cutoff` hertz.
double Alpha(double cutoff, double dt) {
  const double tau = 1 / (2 * std::numbers::pi * cutoff);
  return 1 / (1 + tau / dt);
}

}  // namespace

double OneEuroFilter::Filter(double value, double seconds) noexcept {
  const double dt = seconds - lastSeconds_;
  if (!primed_ || dt <= 0) {
    if (!primed_) lastDerivative_ = 0;
    primed_ = true;
    last_ = value;
    lastSeconds_ = seconds;
    return value;
  }
  const double derivative = (value - last_) / dt;
  lastDerivative_ += Alpha(derivativeCutoff_, dt) * (derivative - lastDerivative_);
  const double cutoff = minCutoff_ + beta_ * std::abs(lastDerivative_);
  last_ += Alpha(cutoff, dt) * (value - last_);
  lastSeconds_ = seconds;
  return last_;
}

}  // namespace orvella
