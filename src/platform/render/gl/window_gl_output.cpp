/*
 * Gives the renderer whichever draw framebuffer is bound at the call, whatever size is asked.
 */
#include "platform/render/gl/window_gl_output.h"

#include "platform/render/gl/gl_api.h"

namespace orvella {

unsigned WindowGlOutput::FramebufferFor(int, int) {
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  return static_cast<unsigned>(bound);
}

}  // namespace orvella
