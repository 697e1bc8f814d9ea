/*
 * Bakes a fixed set of letters from a TrueType file into one atlas picture, then lays out and
 * measures text from the baked metrics. Load fills the glyph table and the atlas; Layout and Width
 * read the table, work in baked pixels and scale to the asked size at the end. Both pass their
 * text through DecodeUtf8 and must treat line breaks and unknown letters alike, or measured and
 * drawn widths would differ.
 */
#include "platform/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/render/render_error.h"

namespace orvella {

namespace {

constexpr float kBakedSize = 64;  // line height, atlas pixels
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 1024;
// Must be among AtlasCodePoints, because the lookups of it use at(), which throws for a missing
// key.
constexpr char32_t kFallback = U'?';

// Latin-1's printable letters and the typographic marks texts use.
std::vector<int> AtlasCodePoints() {
  std::vector<int> points;
  for (int c = 0x20; c <= 0x7e; ++c) points.push_back(c);
  for (int c = 0xa0; c <= 0xff; ++c) points.push_back(c);
  // U+FFFD is not listed, so the marks DecodeUtf8 leaves for malformed bytes are shown as the
  // fallback.
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2026, 0x20ac}) points.push_back(c);
  return points;
}

}  // namespace

struct Font::Glyphs {
  std::map<char32_t, stbtt_packedchar> byCodePoint;
  // descent is measured upwards from the baseline, so it is normally negative.
  float ascent = 0, descent = 0, lineHeight = 0;  // baked pixels
};

Font::Font() : glyphs_(std::make_unique<Glyphs>()) {}
Font::~Font() = default;

std::filesystem::path Font::DefaultFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::shared_ptr<const Font> Font::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RenderError("cannot read font " + file.string() + " (Debian package fonts-dejavu-core)");
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  stbtt_fontinfo info;
  // The empty check must come first, since stb_truetype reads the header bytes without knowing
  // their length.
  if (bytes.empty() || stbtt_GetFontOffsetForIndex(bytes.data(), 0) < 0 ||
      !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
    throw RenderError(file.string() + " is not a TrueType font");

  std::shared_ptr<Font> font(new Font());
  const std::vector<int> points = AtlasCodePoints();
  std::vector<stbtt_packedchar> packed(points.size());
  std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight);
  stbtt_pack_context pack;
  // Two pixels of padding keep neighbouring letters from bleeding into each other when the atlas
  // is sampled smoothly.
  if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasWidth, kAtlasHeight, 0, 2, nullptr))
    throw RenderError("cannot lay out the atlas of " + file.string());
  stbtt_pack_range range{};
  range.font_size = kBakedSize;
  // The range only borrows points and packed, so both must stay alive and unresized until packing
  // is over.
  range.array_of_unicode_codepoints = const_cast<int*>(points.data());
  range.num_chars = static_cast<int>(points.size());
  range.chardata_for_range = packed.data();
  const int fitted = stbtt_PackFontRanges(&pack, bytes.data(), 0, &range, 1);
  // Ends the packing before the result is checked, so that its working memory is freed even when
  // the letters do not fit.
  stbtt_PackEnd(&pack);
  if (!fitted) throw RenderError("the letters of " + file.string() + " do not fit the atlas");

  // packed is filled in the order of points, so the index pairs each letter with its code point.
  for (std::size_t i = 0; i < points.size(); ++i) font->glyphs_->byCodePoint[static_cast<char32_t>(points[i])] = packed[i];
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The same scale the packer uses for a positive font_size, so the metrics match the baked
  // letters. It makes ascent - descent come to 64; the font's line gap is added on top in
  // lineHeight.
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
  font->glyphs_->ascent = static_cast<float>(ascent) * scale;
  font->glyphs_->descent = static_cast<float>(descent) * scale;
  font->glyphs_->lineHeight = static_cast<float>(ascent - descent + gap) * scale;

  auto atlas = std::make_shared<Picture>();
  atlas->width = kAtlasWidth;
  atlas->height = kAtlasHeight;
  atlas->rgba.resize(coverage.size() * 4, 255);
  // The texels stay white and the coverage goes into alpha, so a batch's colour multiplies through
  // as the colour of the text.
  for (std::size_t i = 0; i < coverage.size(); ++i) atlas->rgba[i * 4 + 3] = coverage[i];
  font->atlas_ = std::move(atlas);
  return font;
}

// Centres the block of lines on the origin, and each line on x = 0 by its own width.
std::vector<GlyphQuad> Font::Layout(std::string_view text, float size) const {
  const float scale = size / kBakedSize;
  std::vector<std::vector<char32_t>> lines(1);
  for (char32_t c : DecodeUtf8(text)) {
    if (c == U'\n')
      lines.emplace_back();
    else if (c != U'\r')
      lines.back().push_back(glyphs_->byCodePoint.count(c) ? c : kFallback);
  }
  // The block's top is one line height above the centre's half of the block.
  const float blockHeight = glyphs_->lineHeight * static_cast<float>(lines.size());
  // Half the line gap goes above the letters. With ascent 50, descent -14 and line height 70, one
  // line gives 35 - 3 - 50 = -18, so the letters span -32..32 about the centre.
  const float firstBaseline = blockHeight * 0.5f - (glyphs_->lineHeight - (glyphs_->ascent - glyphs_->descent)) * 0.5f -
                              glyphs_->ascent;
  std::vector<GlyphQuad> out;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    float width = 0;
    for (char32_t c : lines[row]) width += glyphs_->byCodePoint.at(c).xadvance;
    float x = -width * 0.5f;
    float y = 0;
    const float baseline = firstBaseline - glyphs_->lineHeight * static_cast<float>(row);
    for (char32_t c : lines[row]) {
      stbtt_aligned_quad q;
      const auto& glyph = glyphs_->byCodePoint.at(c);
      // Moves x on by the letter's advance. With y at 0, the quad's rows are offsets from the
      // baseline, negative above it.
      stbtt_GetPackedQuad(&glyph, kAtlasWidth, kAtlasHeight, 0, &x, &y, &q, 0);
      // Skipped only after x has moved, so a space still takes up its width.
      if (q.x1 <= q.x0 || q.y1 <= q.y0) continue;  // a blank
      // The atlas's rows go down; the layout's y goes up from the baseline.
      out.push_back({{q.x0 * scale, (baseline - q.y1) * scale},
                     {q.x1 * scale, (baseline - q.y0) * scale},
                     {q.s0, q.t0},
                     {q.s1, q.t1}});
      y = 0;
    }
  }
  return out;
}

// The widest line counts. The last one has no line break after it, so the return compares it as
// well.
float Font::Width(std::string_view text, float size) const {
  float widest = 0, width = 0;
  for (char32_t c : DecodeUtf8(text)) {
    if (c == U'\n') {
      widest = std::max(widest, width);
      width = 0;
    } else if (c != U'\r') {
      width += glyphs_->byCodePoint.at(glyphs_->byCodePoint.count(c) ? c : kFallback).xadvance;
    }
  }
  return std::max(widest, width) * size / kBakedSize;
}

// Malformed input never fails: it yields U+FFFD and decoding goes on.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length; 0 means a stray continuation byte or an invalid
    // lead.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
    // Checked before the loop so that a sequence cut off at the end of the text is not read past
    // it.
    bool whole = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xc0) != 0x80) whole = false;
      // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, U+00E9.
      point = (point << 6) | (next & 0x3f);
    }
    if (!whole) {
      out.push_back(0xfffd);
      // Steps over one byte only, so a good letter after a broken sequence survives: E2 82 41
      // gives U+FFFD twice, then "A".
      ++i;
      continue;
    }
    out.push_back(point);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace orvella
