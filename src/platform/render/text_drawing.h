#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/draw_list.h"

namespace orvella {

class Font;

// Text laid out with `font` at `size` units a line (font.h), each letter a
// pair of triangles whose corners `toPixels` takes from layout units to
// pixels, in `color` over the font's atlas.
ScreenBatch TextBatch(const Font& font, std::string_view text, float size, Color color,
                      const std::function<Vec2(Vec2)>& toPixels);

// Breaks text into lines no wider than `width` at `size`, between words; a
// word wider than that stands on a line of its own.
std::vector<std::string> WrapLines(const Font& font, std::string_view text, float size, float width);

}  // namespace orvella
