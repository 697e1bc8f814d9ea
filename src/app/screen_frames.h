#pragma once
#include "platform/media/frame_source.h"
#include "platform/render/screen.h"

namespace orvella {

// The drawn frame as photos and recordings take it.
class ScreenFrames final : public FrameSource {
 public:
  explicit ScreenFrames(Screen& screen) : screen_(screen) {}
  void ReadFrame(Picture& into) override { screen_.ReadFrame(into); }

 private:
  Screen& screen_;
};

}  // namespace orvella
