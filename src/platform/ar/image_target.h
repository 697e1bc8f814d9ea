#pragma once
#include <optional>
#include <string>

#include "platform/ar/tracking_state.h"
#include "platform/engine/component.h"
#include "platform/engine/listener_list.h"

namespace orvella {

class TargetFinder;

// A template object's image target: the recognised image tracked under the
// object (if any), its tracking state and the listeners told of changes.
class ImageTarget : public Component {
 public:
  TrackingState state() const { return state_; }
  // The name of the recognised image tracked under this object.
  const std::optional<std::string>& trackedTarget() const { return trackedTarget_; }

  // A new listener is told the current state at once, as (state, state);
  // later changes reach it once however often it was added. Listeners hear
  // changes in the order they were added and remove themselves before they
  // end; one removed during a change is not told of it.
  void AddStateListener(TrackingStateListener& listener);
  void RemoveStateListener(TrackingStateListener& listener);

  // Lost: the last change went to a state that is not "found". The seconds
  // count scaled time from that change or from the last reset.
  bool lostTracking() const { return lostAt_.has_value(); }
  double secondsSinceLost() const;
  void ResetSecondsSinceLost();

  // Backend side: the engine reports a new state; listeners hear changes only.
  void SetState(TrackingState state);

 private:
  friend class TargetFinder;

  // The engine stops tracking the image under this object: its state goes
  // back to no pose without telling listeners, so the next sighting of an
  // image here is a change that reports "found".
  void Untrack();

  std::optional<std::string> trackedTarget_;
  TrackingState state_ = TrackingState::NoPose;
  std::optional<double> lostAt_;
  ListenerList<TrackingState, TrackingState> listeners_;
};

}  // namespace orvella
