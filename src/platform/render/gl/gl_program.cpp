/*
 * Compiles the two stages, links them and keeps only the program. When a stage or the link fails,
 * the GL objects made so far are deleted before the GlError leaves.
 */
#include "platform/render/gl/gl_program.h"

#include <vector>

#include "platform/render/gl/gl_error.h"

namespace orvella {

namespace {

GLuint Compile(const std::string& name, GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The extra zeroed char keeps the log a valid C string even when GL reports a length of 0.
  std::vector<char> log(static_cast<std::size_t>(length) + 1);
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  glDeleteShader(shader);
  throw GlError("the " + name + " shader does not build: " + log.data());
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The destructor does not run when the constructor throws, so the program is deleted here.
    glDeleteProgram(id_);
    throw GlError("the " + name + " program does not link");
  }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace orvella
