/*
 * Draws the world's scene through the renderer, from a frame hook or on a read, and remembers
 * which frame was last drawn.
 */
#include "platform/render/screen.h"

#include "platform/engine/world.h"
#include "platform/render/font.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/render_error.h"
#include "platform/render/scene_drawing.h"

namespace orvella {

Screen::Screen(World& world, FrameRenderer& renderer, CameraFeed& feed)
    : world_(world), renderer_(renderer), feed_(feed) {
  if (renderer_.draws()) font_ = Font::Load(Font::DefaultFile());
}

Screen::~Screen() = default;

void Screen::Attach() {
  world_.SetService<Screen>(this);
  // The flag is tested at every frame, so DrawOnlyWhenRead works before or after Attach. The hook
  // holds this, so the screen must outlive its calls.
  world_.AddFrameHook(FramePhase::Render, [this] {
    if (everyFrame_) Draw();
  });
}

bool Screen::draws() const { return renderer_.draws(); }

void Screen::Draw() {
  const int width = world_.device().screenWidth(), height = world_.device().screenHeight();
  try {
    if (renderer_.draws()) {
      // The font is loaded only for a renderer that draws, so it is dereferenced only here.
      renderer_.Draw(DrawScene(world_.scene(), width, height, feed_, *font_));
    } else {
      DrawList sizeOnly;
      sizeOnly.width = width;
      sizeOnly.height = height;
      renderer_.Draw(sizeOnly);
    }
    // Reached only on success, so after a failed draw ReadFrame tries again in the same frame.
    drawnInFrame_ = world_.time().frameCount;
    failing_ = false;
  } catch (const RenderError& e) {
    if (!failing_) world_.log().Write(std::string("drawing failed: ") + e.what());
    failing_ = true;
  }
}

void Screen::ReadFrame(Picture& into) {
  if (drawnInFrame_ != world_.time().frameCount) Draw();
  renderer_.ReadFrame(into);
}

}  // namespace orvella
