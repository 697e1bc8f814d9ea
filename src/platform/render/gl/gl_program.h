#pragma once
#include <string>

#include "platform/render/gl/gl_api.h"

namespace orvella {

// A linked GLSL program of a vertex and a fragment shader, deleted with it.
// Throws GlError with the compiler's log when a shader does not build.
class GlProgram {
 public:
  GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace orvella
