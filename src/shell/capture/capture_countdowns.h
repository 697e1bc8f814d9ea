#pragma once

namespace orvella {

// The flags a capture countdown raises when it has run out: what a scene's
// capture menu (the camera-view menu, the placement manager) takes on its
// next frame. The countdown components find them through this base.
class CaptureCountdowns {
 public:
  virtual ~CaptureCountdowns() = default;

  bool countDownDone = false;       // the photo countdown ended
  bool countDownVideoDone = false;  // the video countdown ended
};

}  // namespace orvella
