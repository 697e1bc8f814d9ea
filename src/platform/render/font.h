#pragma once
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/picture.h"

namespace orvella {

// One letter of a laid-out text: its box (y up) and where it is in the
// font's atlas (0..1 from the atlas's top-left corner).
struct GlyphQuad {
  Vec2 low, high;        // bottom-left and top-right corners
  Vec2 atlasTopLeft, atlasBottomRight;
};

// A TrueType font drawn from one atlas picture: the printable Latin-1
// letters and the usual typographic marks, rasterised once at a fixed size
// and scaled for other sizes. The atlas is white with the letters' coverage
// as alpha, so a colour times its texels gives coloured text.
class Font {
 public:
  // Throws RenderError naming the file when it cannot be read or is no font.
  static std::shared_ptr<const Font> Load(const std::filesystem::path& file);
  // The font the UI layer's labels use, from Debian's fonts-dejavu-core.
  static std::filesystem::path DefaultFile();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::shared_ptr<const Picture>& atlas() const { return atlas_; }

  // Lays UTF-8 text out at `size` units per line height, each line centred
  // on x = 0 and the block of lines centred on y = 0. Line breaks ("\n")
  // start a new line; letters the atlas lacks show as "?".
  std::vector<GlyphQuad> Layout(std::string_view text, float size) const;
  // The width of the widest line at `size`.
  float Width(std::string_view text, float size) const;

 private:
  struct Glyphs;
  Font();

  std::unique_ptr<Glyphs> glyphs_;
  std::shared_ptr<const Picture> atlas_;
};

// The code points of a UTF-8 text; a broken sequence gives U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace orvella
