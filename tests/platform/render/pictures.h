/*
 * Makes small test pictures in memory, and reads and compares single pixels of drawn frames.
 * Pictures hold four bytes a pixel, row by row from the top, and the builders and At rely on that
 * same order.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "platform/engine/color.h"
#include "platform/ui/picture.h"

namespace orvella::testing {

// Channels must lie in 0 to 1. The added half rounds to the nearest byte, so 0.5 becomes 128.
inline std::shared_ptr<const Picture> SolidPicture(int width, int height, Color c) {
  auto p = std::make_shared<Picture>();
  p->width = width;
  p->height = height;
  for (int i = 0; i < width * height; ++i)
    for (float channel : {c.r, c.g, c.b, c.a}) p->rgba.push_back(static_cast<std::uint8_t>(channel * 255 + 0.5f));
  return p;
}

// Red growing to the right, green growing downwards, blue 64.
inline std::shared_ptr<const Picture> GradientPicture(int width, int height) {
  // Both sides must be at least 2, since the steps divide by the side less one.
  auto p = std::make_shared<Picture>();
  p->width = width;
  p->height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p->rgba.insert(p->rgba.end(), {static_cast<std::uint8_t>(255 * x / (width - 1)),
                                      static_cast<std::uint8_t>(255 * y / (height - 1)), 64, 255});
  return p;
}

// The pixel at (x, y) from the top-left corner.
struct Pixel {
  int r, g, b, a;
};
inline Pixel At(const Picture& p, int x, int y) {
  // In a picture 4 wide, (2, 1) starts at byte 24.
  const auto* px = &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4];
  return {px[0], px[1], px[2], px[3]};
}
// Alpha is not compared, so a test that cares about it must check it apart.
inline bool Near(Pixel a, Pixel b, int tolerance = 6) {
  auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

}  // namespace orvella::testing
