/*
 * Gives a renderer a GL context with no window, and a framebuffer object to draw into. Create
 * opens the display, binds desktop GL, makes the context and leaves it current; each of those
 * steps needs the one before. FramebufferFor then builds or resizes the framebuffer kept in State,
 * whose GL names belong to that context, so the context has to be current for it and for the
 * destructor.
 */
#include "platform/render/gl/egl_headless_output.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <string>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_error.h"

namespace orvella {

namespace {

// eglGetError reports on the latest EGL call of this thread and resets the code, so call this
// directly after the call that failed. A failed allocation, for example, reads "0x3003".
std::string EglProblem(const std::string& what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return what + " (EGL error " + code + "; Mesa's EGL and its software rasteriser come with libegl-mesa0 and libgl1-mesa-dri)";
}

}  // namespace

// A framebuffer of 0 means none of the three GL objects exists yet.
struct EglHeadlessOutput::State {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  GLuint framebuffer = 0, colour = 0, depth = 0;
  int width = 0, height = 0;
};

std::unique_ptr<EglHeadlessOutput> EglHeadlessOutput::Create() {
  auto state = std::make_unique<State>();
  // An extension function has to be looked up at run time.
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) throw GlError(EglProblem("no EGL platform displays"));
  state->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (state->display == EGL_NO_DISPLAY || !eglInitialize(state->display, &major, &minor))
    throw GlError(EglProblem("no surfaceless EGL display"));
  // The bound API decides what eglCreateContext makes; EGL's default is OpenGL ES.
  if (!eglBindAPI(EGL_OPENGL_API)) throw GlError(EglProblem("EGL offers no desktop OpenGL"));
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  // No config is needed because there is no EGL surface: the framebuffer's own attachments set the
  // pixel formats.
  state->context = eglCreateContext(state->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (state->context == EGL_NO_CONTEXT) throw GlError(EglProblem("no OpenGL 3.3 core context"));
  // The constructor is private, out of reach of std::make_unique.
  auto output = std::unique_ptr<EglHeadlessOutput>(new EglHeadlessOutput(std::move(state)));
  output->MakeCurrent();
  return output;
}

EglHeadlessOutput::EglHeadlessOutput(std::unique_ptr<State> state) : state_(std::move(state)) {}

EglHeadlessOutput::~EglHeadlessOutput() {
  // GL deletes names in whichever context is current, so this output's own must be. Names still 0
  // are ignored.
  MakeCurrent();
  glDeleteFramebuffers(1, &state_->framebuffer);
  glDeleteRenderbuffers(1, &state_->colour);
  glDeleteRenderbuffers(1, &state_->depth);
  // A context that is current is not destroyed until it is released.
  eglMakeCurrent(state_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(state_->display, state_->context);
  // The display stays initialised: it is one per process, shared by every
  // output, and Mesa lets it go at exit.
}

void EglHeadlessOutput::MakeCurrent() {
  if (eglGetCurrentContext() == state_->context) return;
  if (!eglMakeCurrent(state_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, state_->context))
    throw GlError(EglProblem("cannot make the headless context current"));
}

unsigned EglHeadlessOutput::FramebufferFor(int width, int height) {
  if (width <= 0 || height <= 0)
    throw GlError("no frame of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
  State& s = *state_;
  // An unchanged size costs nothing; only a new one reallocates.
  if (s.framebuffer != 0 && s.width == width && s.height == height) return s.framebuffer;
  // The objects are made once. Later sizes replace the storage behind the same names, so the
  // framebuffer's name stays the same.
  if (s.framebuffer == 0) {
    glGenFramebuffers(1, &s.framebuffer);
    glGenRenderbuffers(1, &s.colour);
    glGenRenderbuffers(1, &s.depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, s.colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depth);
  // Checked before completeness, so a failed allocation is reported with its GL code.
  CheckGl("making a frame of " + std::to_string(width) + " x " + std::to_string(height));
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw GlError("the off-screen frame of " + std::to_string(width) + " x " + std::to_string(height) + " is incomplete");
  s.width = width;
  s.height = height;
  return s.framebuffer;
}

void EglHeadlessOutput::FinishFrame() { glFinish(); }

}  // namespace orvella
