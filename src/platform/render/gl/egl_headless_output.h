#pragma once
#include <memory>

#include "platform/render/gl/gl_output.h"

namespace orvella {

// Off-screen drawing on Mesa's software rasteriser: a surfaceless EGL
// display, a GL 3.3 core context and a framebuffer of its own (colour and
// depth) that grows or shrinks to the frame asked for. For tests, CI and the
// runner; llvmpipe's worker threads follow LP_NUM_THREADS. FinishFrame waits
// until the frame is drawn.
class EglHeadlessOutput final : public GlOutput {
 public:
  // Throws GlError when Mesa's EGL or GL cannot be had (Debian packages
  // libegl-mesa0 and libgl1-mesa-dri).
  static std::unique_ptr<EglHeadlessOutput> Create();
  ~EglHeadlessOutput() override;

  void MakeCurrent() override;
  unsigned FramebufferFor(int width, int height) override;
  void FinishFrame() override;

 private:
  struct State;
  explicit EglHeadlessOutput(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace orvella
