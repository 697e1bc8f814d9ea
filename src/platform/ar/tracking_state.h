#pragma once

namespace orvella {

// How well the tracking engine sees an image, as it reports it.
enum class TrackingState { NoPose = 0, Limited = 1, Detected = 2, Tracked = 3, ExtendedTracked = 4 };

// "Found": the image is seen well enough to lay content on it.
constexpr bool IsFound(TrackingState state) {
  return state == TrackingState::Detected || state == TrackingState::Tracked ||
         state == TrackingState::ExtendedTracked;
}

// Told every change of an image target's tracking state.
class TrackingStateListener {
 public:
  virtual ~TrackingStateListener() = default;
  virtual void OnTrackingStateChanged(TrackingState previous, TrackingState current) = 0;
};

}  // namespace orvella
