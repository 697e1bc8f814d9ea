/*
 * Keeps an image target's tracking state and the time it was lost, and tells listeners when the
 * state changes.
 */
#include "platform/ar/image_target.h"

#include "platform/engine/world.h"

namespace orvella {
namespace {

ListenerKey KeyOf(TrackingStateListener& listener) { return {&listener, "tracking state"}; }

}  // namespace

void ImageTarget::AddStateListener(TrackingStateListener& listener) {
  listeners_.Add(KeyOf(listener), [&listener](TrackingState previous, TrackingState current) {
    listener.OnTrackingStateChanged(previous, current);
  });
  // Runs even if the listener was already listed, so each add reports the current state.
  listener.OnTrackingStateChanged(state_, state_);
}

void ImageTarget::RemoveStateListener(TrackingStateListener& listener) {
  listeners_.Remove(KeyOf(listener));
}

double ImageTarget::secondsSinceLost() const { return lostAt_ ? world().time().time - *lostAt_ : 0.0; }

void ImageTarget::ResetSecondsSinceLost() {
  if (lostAt_) lostAt_ = world().time().time;
}

void ImageTarget::SetState(TrackingState state) {
  if (state == state_) return;
  const TrackingState previous = state_;
  state_ = state;
  // A move between two states that are both not found restarts the lost time.
  if (IsFound(state))
    lostAt_.reset();
  else
    lostAt_ = world().time().time;
  listeners_.Notify(previous, state);
}

void ImageTarget::Untrack() {
  trackedTarget_.reset();
  // A target that was already lost keeps its earlier time, so its seconds go on counting.
  if (IsFound(state_)) lostAt_ = world().time().time;
  state_ = TrackingState::NoPose;
}

}  // namespace orvella
