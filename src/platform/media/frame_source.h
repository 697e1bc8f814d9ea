#pragma once
#include "platform/ui/picture.h"

namespace orvella {

class Device;

// Where photos and recordings take the picture of the screen from: the
// frame drawn last, whole (camera image, content and UI), rows from the top,
// RGBA, at the screen size. Asked on the main thread at the end of a frame;
// `into` keeps its buffer between calls. Never throws. The world's service.
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  virtual void ReadFrame(Picture& into) = 0;
};

// A screen that draws nothing: every frame is plain mid-grey at the
// device's screen size as it is at each read.
class PlainFrameSource final : public FrameSource {
 public:
  explicit PlainFrameSource(const Device& device) : device_(device) {}
  void ReadFrame(Picture& into) override;

 private:
  const Device& device_;
};

}  // namespace orvella
