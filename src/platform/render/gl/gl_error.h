#pragma once
#include <string>

#include "platform/render/render_error.h"

namespace orvella {

// OpenGL or EGL failed; the text says at what.
class GlError : public RenderError {
 public:
  using RenderError::RenderError;
};

// Throws GlError naming `what` when GL has recorded an error since the last check.
void CheckGl(const std::string& what);

}  // namespace orvella
