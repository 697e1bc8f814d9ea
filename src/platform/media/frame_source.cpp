/*
 * Fills the caller's picture with opaque mid-grey at the device's screen size.
 */
#include "platform/media/frame_source.h"

#include <algorithm>

#include "platform/engine/device.h"

namespace orvella {

void PlainFrameSource::ReadFrame(Picture& into) {
  // Raised to at least 1, so the picture has a pixel even without a screen size.
  const int width = std::max(device_.screenWidth(), 1);
  const int height = std::max(device_.screenHeight(), 1);
  into.width = width;
  into.height = height;
  into.rgba.assign(std::size_t(width) * height * 4, 128);
  for (std::size_t alpha = 3; alpha < into.rgba.size(); alpha += 4) into.rgba[alpha] = 255;
}

}  // namespace orvella
