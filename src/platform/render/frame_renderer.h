#pragma once
#include "platform/render/draw_list.h"
#include "platform/ui/picture.h"

namespace orvella {

// What the drawn frame needs of a graphics backend: draw a list, and hand
// back the frame it drew last. Called on the main thread only. A renderer
// that does not `draw()` is given lists with only the frame's size, so the
// scene walk is spared where no picture is wanted. Failures throw
// RenderError (render_error.h).
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;

  virtual bool draws() const = 0;
  // The frame is complete when this returns.
  virtual void Draw(const DrawList& list) = 0;
  // The last frame drawn, rows from the top, RGBA, opaque; `into` keeps its
  // buffer from call to call, so reading every frame allocates nothing.
  virtual void ReadFrame(Picture& into) = 0;
};

}  // namespace orvella
