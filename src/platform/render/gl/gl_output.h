#pragma once

namespace orvella {

// Where a GL renderer draws: a GL 3.3 core context and the framebuffer a
// frame goes to. Used on the main thread only.
class GlOutput {
 public:
  virtual ~GlOutput() = default;
  // Makes the output's context current on the calling thread.
  virtual void MakeCurrent() = 0;
  // The GL name of the framebuffer a frame of width × height pixels goes to,
  // of that size, with colour and depth (content and the camera picture
  // behind it are sorted by depth). Throws GlError when it cannot be had.
  virtual unsigned FramebufferFor(int width, int height) = 0;
  // After each frame.
  virtual void FinishFrame() = 0;
};

}  // namespace orvella
