#pragma once
#include <vector>

namespace orvella {

class Tween;
class World;

// Advances the tweens of one world once per frame, in the frame's tween phase
// (after tasks resume, before timed calls and LateUpdate). It lives in the
// world's class-wide state and hooks itself into the frame on first use, so
// every world has exactly one and a new world starts without tweens.
class TweenRunner {
 public:
  static TweenRunner& Of(World& world);

  void Add(Tween& tween);
  void Remove(Tween& tween);

 private:
  void AdvanceAll();

  std::vector<Tween*> tweens_;  // in the order they were first played; removed ones are null until swept
  bool hooked_ = false;
  bool advancing_ = false;
};

}  // namespace orvella
