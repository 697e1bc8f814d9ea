/*
 * Turns GL's recorded errors into one GlError with the first code, clearing the others so that a
 * later check does not report them.
 */
#include "platform/render/gl/gl_error.h"

#include <cstdio>

#include "platform/render/gl/gl_api.h"

namespace orvella {

void CheckGl(const std::string& what) {
  GLenum first = glGetError();
  if (first == GL_NO_ERROR) return;
  while (glGetError() != GL_NO_ERROR) {
  }
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", first);
  throw GlError("GL error " + std::string(code) + " at " + what);
}

}  // namespace orvella
