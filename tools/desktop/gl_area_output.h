#pragma once
#include "platform/render/gl/gl_output.h"
#include "platform/render/gl/window_gl_output.h"

namespace orvella {

// A GL renderer's output into the window's GtkGLArea (given as `area`, a
// GtkGLArea* that must be realised and outlive this): each frame makes the
// area's context current with its own framebuffer bound, so frames can be
// drawn whenever the app's frame runs, and asks GTK to show the result.
class GlAreaOutput final : public GlOutput {
 public:
  explicit GlAreaOutput(void* area) : area_(area) {}

  void MakeCurrent() override;
  unsigned FramebufferFor(int width, int height) override;
  void FinishFrame() override;

 private:
  void* area_;  // GtkGLArea*
  WindowGlOutput bound_;  // draws into what the area bound
};

}  // namespace orvella
