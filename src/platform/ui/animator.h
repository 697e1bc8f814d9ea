#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace orvella {

// Plays the animation states of a UI object, one at a time, each entered
// when its trigger fires. A state lasts `length` seconds at speed 1 and may
// move the fill amount of the object's UI image (its own, or the first one
// below it) from `fillFrom` to `fillTo` over that time; the fill stays at
// `fillTo` afterwards. Before any trigger the object rests in a state of no
// length that changes nothing.
//
// Every trigger fired is journaled on channel "anim" as
// "PATH TRIGGER SPEED", whether a state answers it or not. Main thread only.
class Animator : public Component {
 public:
  struct State {
    std::string trigger;
    double length = 0;  // seconds at speed 1
    bool movesFill = false;
    float fillFrom = 0;
    float fillTo = 1;
  };

  // A second state for the same trigger replaces the first.
  void AddState(State state);
  const std::vector<State>& states() const { return states_; }

  // Enters the trigger's state from its start; a trigger no state answers
  // leaves the animator where it is.
  void SetTrigger(const std::string& trigger);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // The trigger of the state it is in; empty before the first.
  const std::string& currentState() const { return current_; }
  // Seconds the current state takes to play at the current speed (its
  // length at speed 1 when the speed is not above 0).
  double currentStateLength() const;

  void Update() override;

 private:
  const State* Current() const;
  void ShowFill() const;

  std::vector<State> states_;
  std::string current_;
  double elapsed_ = 0;  // seconds at speed 1 into the current state
  float speed_ = 1;
};

}  // namespace orvella
