#pragma once
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/sprite.h"

namespace orvella {

// Shows a sequence of sprites in the image slot of its object, one after
// another at a steady rate on game time, from the first again when `loop`.
class SpriteAnimation : public Component {
 public:
  void SetFrames(std::vector<std::shared_ptr<const Sprite>> frames);
  const std::vector<std::shared_ptr<const Sprite>>& frames() const { return frames_; }
  float framesPerSecond() const { return framesPerSecond_; }
  void SetFramesPerSecond(float fps) { framesPerSecond_ = fps; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  void Play() { playing_ = true; }
  void Pause() { playing_ = false; }
  bool playing() const { return playing_; }
  std::size_t frameIndex() const { return frame_; }

  void Update() override;

 private:
  void ShowFrame();

  std::vector<std::shared_ptr<const Sprite>> frames_;
  float framesPerSecond_ = 30;
  bool loop_ = true;
  bool playing_ = true;
  std::size_t frame_ = 0;
  double sinceFrame_ = 0;
};

}  // namespace orvella
