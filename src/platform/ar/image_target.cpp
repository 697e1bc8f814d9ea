#include "platform/ar/image_target.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace orvella {

void ImageTarget::AddStateListener(TrackingStateListener& listener) {
  // A listener that registers again is not told twice about later changes.
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
  listener.OnTrackingStateChanged(state_, state_);
}

void ImageTarget::RemoveStateListener(TrackingStateListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

double ImageTarget::secondsSinceLost() const { return lostAt_ ? world().time().time - *lostAt_ : 0.0; }

void ImageTarget::ResetSecondsSinceLost() {
  if (lostAt_) lostAt_ = world().time().time;
}

void ImageTarget::SetState(TrackingState state) {
  if (state == state_) return;
  const TrackingState previous = state_;
  state_ = state;
  if (IsFound(state))
    lostAt_.reset();
  else
    lostAt_ = world().time().time;
  // Listeners may add or remove listeners while they are told.
  const std::vector<TrackingStateListener*> snapshot = listeners_;
  for (TrackingStateListener* listener : snapshot)
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
      listener->OnTrackingStateChanged(previous, state);
}

void ImageTarget::Untrack() {
  trackedTarget_.reset();
  if (IsFound(state_)) lostAt_ = world().time().time;
  state_ = TrackingState::NoPose;
}

}  // namespace orvella
