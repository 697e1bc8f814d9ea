#pragma once
#include "platform/render/gl/gl_output.h"

namespace orvella {

// A desktop window's GL area: the window owns the context and makes it
// current, with its framebuffer bound, before it asks for a frame; the
// renderer draws into whatever framebuffer is bound then, at the size the
// window gave the device's screen, and the window presents it.
class WindowGlOutput final : public GlOutput {
 public:
  void MakeCurrent() override {}
  unsigned FramebufferFor(int width, int height) override;
  void FinishFrame() override {}
};

}  // namespace orvella
