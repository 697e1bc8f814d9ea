#pragma once
#include <memory>

#include "platform/render/frame_renderer.h"
#include "platform/render/gl/gl_output.h"

namespace orvella {

// Draws frames with OpenGL 3.3 core into a GL output: off screen
// (EglHeadlessOutput) or a desktop window's GL area (WindowGlOutput). Keeps
// the textures and meshes it was given alive on the GPU side while they are
// drawn. Main thread only; GL failures throw GlError.
class GlRenderer final : public FrameRenderer {
 public:
  // Throws GlError when the output's context cannot draw (shaders, buffers).
  explicit GlRenderer(std::unique_ptr<GlOutput> output);
  ~GlRenderer() override;

  bool draws() const override { return true; }
  void Draw(const DrawList& list) override;
  void ReadFrame(Picture& into) override;

 private:
  struct State;
  std::unique_ptr<GlOutput> output_;
  std::unique_ptr<State> state_;
};

// A renderer that draws off screen on Mesa's software rasteriser.
std::unique_ptr<GlRenderer> MakeHeadlessGlRenderer();

}  // namespace orvella
