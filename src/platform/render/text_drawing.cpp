/*
 * Turns text into textured triangles and splits long text into lines between words. WrapLines only
 * measures; TextBatch places each letter's corners through the caller's mapping, so one layout can
 * serve turned, scaled or merely shifted text.
 */
#include "platform/render/text_drawing.h"

#include <algorithm>

#include "platform/render/font.h"

namespace orvella {

ScreenBatch TextBatch(const Font& font, std::string_view text, float size, Color color,
                      const std::function<Vec2(Vec2)>& toPixels) {
  ScreenBatch batch{{}, font.atlas(), color};
  for (const GlyphQuad& g : font.Layout(text, size)) {
    auto corner = [&](Vec2 at, float u, float v) {
      const Vec2 p = toPixels(at);
      return ScreenVertex{p.x, p.y, u, v};
    };
    // Layout y grows upwards while the atlas v grows downwards, so the low corners take the bottom
    // of the letter's atlas box.
    const ScreenVertex a = corner(g.low, g.atlasTopLeft.x, g.atlasBottomRight.y);
    const ScreenVertex b = corner({g.high.x, g.low.y}, g.atlasBottomRight.x, g.atlasBottomRight.y);
    const ScreenVertex c = corner(g.high, g.atlasBottomRight.x, g.atlasTopLeft.y);
    const ScreenVertex d = corner({g.low.x, g.high.y}, g.atlasTopLeft.x, g.atlasTopLeft.y);
    batch.vertices.insert(batch.vertices.end(), {a, b, c, a, c, d});
  }
  return batch;
}

std::vector<std::string> WrapLines(const Font& font, std::string_view text, float size, float width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    // A run of spaces counts as one break, and text of spaces alone gives no lines.
    const auto start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const auto end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    std::string longer = line.empty() ? std::string(word) : line + ' ' + std::string(word);
    // An empty line takes its first word whatever the width, so no empty line is pushed.
    if (!line.empty() && font.Width(longer, size) > width) {
      lines.push_back(std::move(line));
      longer = std::string(word);
    }
    line = std::move(longer);
    at = end;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace orvella
