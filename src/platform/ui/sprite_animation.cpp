/*
 * Turns elapsed game time into a frame index and puts that sprite in the object's image slot.
 */
#include "platform/ui/sprite_animation.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/image_slot.h"

namespace orvella {

void SpriteAnimation::SetFrames(std::vector<std::shared_ptr<const Sprite>> frames) {
  frames_ = std::move(frames);
  frame_ = 0;
  sinceFrame_ = 0;
  ShowFrame();
}

void SpriteAnimation::Update() {
  if (!playing_ || frames_.empty() || framesPerSecond_ <= 0) return;
  sinceFrame_ += world().time().frameDelta;
  const double period = 1.0 / framesPerSecond_;
  bool changed = false;
  // A long frame can pass several sprites: at 10 per second, 0.25 s steps twice and keeps 0.05 s.
  while (sinceFrame_ + 1e-9 >= period) {
    sinceFrame_ -= period;
    if (frame_ + 1 < frames_.size()) {
      ++frame_;
    } else if (loop_) {
      frame_ = 0;
    } else {
      // Time spent resting on the last sprite is dropped, so turning looping on later skips
      // nothing.
      sinceFrame_ = 0;
      break;
    }
    changed = true;
  }
  if (changed) ShowFrame();
}

void SpriteAnimation::ShowFrame() {
  if (frames_.empty()) return;
  if (ImageSlot* slot = sceneObject().ComponentOf<ImageSlot>()) slot->SetSprite(frames_[frame_]);
}

}  // namespace orvella
