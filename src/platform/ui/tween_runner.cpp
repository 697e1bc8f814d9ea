#include "platform/ui/tween_runner.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/ui/tween.h"

namespace orvella {

TweenRunner& TweenRunner::Of(World& world) {
  auto& runner = world.ClassState<TweenRunner>();
  if (!runner.hooked_) {
    runner.hooked_ = true;
    world.AddFrameHook(FramePhase::Tweens, [&runner] { runner.AdvanceAll(); });
  }
  return runner;
}

void TweenRunner::Add(Tween& tween) {
  if (std::find(tweens_.begin(), tweens_.end(), &tween) == tweens_.end()) tweens_.push_back(&tween);
}

void TweenRunner::Remove(Tween& tween) {
  auto it = std::find(tweens_.begin(), tweens_.end(), &tween);
  if (it == tweens_.end()) return;
  // A finished callback may end tweens (a scene load does); keep indices stable meanwhile.
  if (advancing_)
    *it = nullptr;
  else
    tweens_.erase(it);
}

void TweenRunner::AdvanceAll() {
  advancing_ = true;
  // Tweens first played during this pass join it; their clock starts now.
  for (std::size_t i = 0; i < tweens_.size(); ++i)
    if (Tween* t = tweens_[i]) t->Advance();
  advancing_ = false;
  tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), nullptr), tweens_.end());
}

}  // namespace orvella
