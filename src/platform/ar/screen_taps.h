#pragma once
#include <deque>
#include <optional>

#include "platform/engine/math.h"

namespace orvella {

class World;

// A quick touch of one finger on one point of the screen: once, or twice
// in quick succession (a double tap). Pixels from the bottom-left corner.
struct ScreenTap {
  Vec2 point;
  int count = 1;
};

// The taps on the touch screen that the ground-plane kit hears. The screen
// (the simulated one that tests and the runner play) reports each tap
// between frames; at the start of a frame (the Events phase) the next one
// becomes that frame's tap, so two taps reported together come in two
// frames. One per world, hooked into its frame on first use; main thread
// only; journals nothing (it is input, not an effect).
class ScreenTaps {
 public:
  static ScreenTaps& Of(World& world);

  void Tap(ScreenTap tap) { pending_.push_back(tap); }
  // This frame's tap, if any.
  const std::optional<ScreenTap>& thisFrame() const { return current_; }

 private:
  void TakeNext();

  std::deque<ScreenTap> pending_;
  std::optional<ScreenTap> current_;
  bool hooked_ = false;
};

// Whether a finger rests on the screen now: a touch on an object that has
// not ended, or a finger of a gesture.
bool AnyFingerDown(World& world);

}  // namespace orvella
