/*
 * Covers the frame with two triangles and does the cropping through texture coordinates alone.
 */
#include "platform/render/camera_image_drawing.h"

namespace orvella {

void DrawCameraImage(const std::shared_ptr<const Picture>& picture, int width, int height,
                     std::vector<ScreenBatch>& out) {
  // Also keeps the divisions below from meeting a zero.
  if (!picture || picture->width <= 0 || picture->height <= 0 || width <= 0 || height <= 0) return;
  const float frameShape = static_cast<float>(width) / static_cast<float>(height);
  const float pictureShape = static_cast<float>(picture->width) / static_cast<float>(picture->height);
  // The share of the picture seen across and down.
  const float seenX = pictureShape > frameShape ? frameShape / pictureShape : 1;
  const float seenY = pictureShape > frameShape ? 1 : pictureShape / frameShape;
  // Half of the hidden share goes to either side: a 200×100 picture in a 100×100 frame has seenX
  // 0.5, so u runs 0.25..0.75 and v 0..1.
  const float u0 = (1 - seenX) * 0.5f, u1 = u0 + seenX;
  const float v0 = (1 - seenY) * 0.5f, v1 = v0 + seenY;
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  // Screen y goes up but v goes down, so the bottom corners take v1.
  const ScreenVertex bottomLeft{0, 0, u0, v1}, bottomRight{w, 0, u1, v1}, topRight{w, h, u1, v0}, topLeft{0, h, u0, v0};
  out.push_back({{bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft}, picture, Color{}});
}

}  // namespace orvella
