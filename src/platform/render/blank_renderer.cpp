/*
 * Remembers the size of the last list and makes up an opaque black picture from it.
 */
#include "platform/render/blank_renderer.h"

namespace orvella {

void BlankRenderer::Draw(const DrawList& list) {
  width_ = list.width;
  height_ = list.height;
}

void BlankRenderer::ReadFrame(Picture& into) {
  into.width = width_;
  into.height = height_;
  into.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  // Every fourth byte is alpha: 0, 0, 0, 255.
  for (std::size_t i = 0; i < into.rgba.size(); ++i) into.rgba[i] = (i % 4 == 3) ? 255 : 0;
}

}  // namespace orvella
