/*
 * Plays named states that can move an image's fill over time. SetTrigger picks the state and
 * resets its clock, Update advances the clock by the frame time and the speed, and both pass
 * through ShowFill to put the result on the image.
 */
#include "platform/ui/animator.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/journal.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/image_slot.h"

namespace orvella {

// Triggers stay unique: a state with a known trigger replaces the old one in its place.
void Animator::AddState(State state) {
  const auto same = std::find_if(states_.begin(), states_.end(),
                                 [&](const State& existing) { return existing.trigger == state.trigger; });
  if (same != states_.end())
    *same = std::move(state);
  else
    states_.push_back(std::move(state));
}

void Animator::SetTrigger(const std::string& trigger) {
  char speed[32];
  std::snprintf(speed, sizeof speed, "%g", static_cast<double>(speed_));
  // Recorded before the lookup, so a trigger that no state answers is journalled too, yet leaves
  // the current state running.
  world().journal().Record(channel::kAnim, sceneObject().Path() + " " + trigger + " " + speed);
  const bool answered = std::any_of(states_.begin(), states_.end(),
                                    [&](const State& state) { return state.trigger == trigger; });
  if (!answered) return;
  current_ = trigger;
  // Setting the current trigger again replays its state from the start.
  elapsed_ = 0;
  ShowFill();
}

double Animator::currentStateLength() const {
  const State* state = Current();
  if (!state) return 0;
  // A length of 2 at speed 0.5 lasts 4; at speed zero or below the plain length is given, which
  // avoids dividing by zero.
  return speed_ > 0 ? state->length / speed_ : state->length;
}

void Animator::Update() {
  const State* state = Current();
  if (!state || elapsed_ >= state->length) return;
  // A negative speed holds the clock still. The cap makes the last step land exactly on the
  // length, so the fill ends at its final value.
  elapsed_ = std::min(state->length, elapsed_ + world().time().frameDelta * std::max(0.0f, speed_));
  ShowFill();
}

const Animator::State* Animator::Current() const {
  for (const State& state : states_)
    if (state.trigger == current_) return &state;
  return nullptr;
}

void Animator::ShowFill() const {
  const State* state = Current();
  if (!state || !state->movesFill) return;
  ImageSlot* image = sceneObject().ComponentInChildren<ImageSlot>(true);
  if (!image) return;
  // A state of zero length counts as finished, so SetTrigger shows its end fill at once.
  const double progress = state->length > 0 ? elapsed_ / state->length : 1;
  image->SetFillAmount(Lerp(state->fillFrom, state->fillTo, static_cast<float>(progress)));
}

}  // namespace orvella
