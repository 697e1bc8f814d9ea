#pragma once
#include <map>

#include "platform/engine/math.h"

namespace orvella {

class World;

// The fingers on the touch screen and what they did together since the last
// frame: how far their centre moved, how far they twisted about it and how
// much they spread from it. Screen points are pixels from the bottom-left
// corner.
//
// The screen (the simulated one that tests and the runner play) reports
// fingers going down, moving and lifting between frames. At the start of
// each frame (the Events phase) the layer measures every finger that was on
// the screen meanwhile, from where it was at the last frame (or where it came
// down, if later) to where it is now; a finger lifted meanwhile still counts
// with the way it went. The values then hold for the whole frame. One per
// world, hooked into its frame on first use; main thread only; journals
// nothing (it is input, not an effect).
class TouchGestures {
 public:
  static TouchGestures& Of(World& world);

  // The screen's side. Down on a finger already down moves it there (one
  // lifted since the last frame starts again there); a move or lift of a
  // finger that is not down is ignored.
  void Down(int finger, Vec2 point);
  void MoveTo(int finger, Vec2 point);
  void Lift(int finger);
  // Fingers down now.
  int fingerCount() const;
  // A whole gesture before the next frame: two new fingers come down either
  // side of `centre` (`spread` pixels apart), carry on by `movement`, turn
  // by `twistDegrees` about their centre (less than half a turn either way:
  // fingers cannot show more in one frame), spread by `pinchRatio` (above 0)
  // and lift. The next frame measures just that, unless other fingers are
  // down too, whose own movement it then joins.
  void Stroke(Vec2 centre, Vec2 movement, float twistDegrees, float pinchRatio, float spread = 200);

  // This frame's values. The twist is counter-clockwise on the screen; it
  // needs two fingers, as the pinch does. The pinch ratio is the fingers'
  // spread now over their spread before: above 1 when they move apart, and 1
  // when there is nothing to compare (fewer than two fingers, or fingers
  // that start or end on one point, which would scale by zero or infinity).
  Vec2 screenDelta() const { return screenDelta_; }
  float twistDegrees() const { return twistDegrees_; }
  float pinchRatio() const { return pinchRatio_; }

 private:
  struct Finger {
    Vec2 from;  // at the last frame, or where it came down
    Vec2 at;
    bool lifted = false;
  };

  void Measure();

  std::map<int, Finger> fingers_;
  bool hooked_ = false;
  Vec2 screenDelta_;
  float twistDegrees_ = 0;
  float pinchRatio_ = 1;
};

}  // namespace orvella
