#pragma once
#include "platform/render/frame_renderer.h"

namespace orvella {

// Draws nothing: for tests and runs that need no picture. Its frames are
// black, at the size of the last list it was given.
class BlankRenderer final : public FrameRenderer {
 public:
  bool draws() const override { return false; }
  void Draw(const DrawList& list) override;
  void ReadFrame(Picture& into) override;

 private:
  int width_ = 0, height_ = 0;
};

}  // namespace orvella
