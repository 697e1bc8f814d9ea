/*
 * Draws a short clip frame by frame, encodes it as MP4 and, unless the output is itself an .mp4,
 * packs it with a text of its length and frame rate. The description is checked completely before
 * anything is written. Each picture depends only on the look, the font and the frame number, so
 * frames share no state and could be drawn in any order. The sound is computed apart from them and
 * added after the last frame.
 */
#include "tools/pack/demo_clip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "platform/media/ffmpeg/mp4_writer.h"
#include "platform/render/font.h"
#include "tools/pack/bundle_archive.h"
#include "tools/pack/description_object.h"

namespace orvella {
namespace {

using Colour = std::array<int, 3>;

// What stays the same through the clip; Frame needs only a frame number besides this and the font.
struct ClipLook {
  int width = 0, height = 0, frameRate = 0, frames = 0;
  Colour top{}, bottom{};
  std::string caption;
};

constexpr Colour kWhite{255, 255, 255};
constexpr Colour kShadow{20, 20, 30};
constexpr std::array<Colour, 3> kDiscs{{{250, 200, 40}, {40, 210, 190}, {230, 60, 120}}};

// Adding a half before the cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
Colour ColourOf(const DescriptionObject& clip, std::string_view key) {
  const std::vector<float> rgb = clip.Numbers(key, {3}, 0, 1);
  return {static_cast<int>(rgb[0] * 255 + 0.5f), static_cast<int>(rgb[1] * 255 + 0.5f),
          static_cast<int>(rgb[2] * 255 + 0.5f)};
}

// Mixes in whole numbers and leaves the pixel's own alpha alone. With alpha 220, a channel of 100
// under a colour of 250 becomes (100 * 35 + 250 * 220) / 255 = 229.
void Blend(std::uint8_t* pixel, const Colour& colour, int alpha) {  // alpha 0..255
  for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>((pixel[c] * (255 - alpha) + colour[c] * alpha) / 255);
}

// A triangle wave from 0 to `span` and back, `period` frames long.
int Bounce(int frame, int period, int span) {
  // With period 90 and span 100, frames 30 and 60 both give 66, and frame 45 gives the full 100.
  // An even period makes the two halves meet exactly at the span.
  const int at = frame % period;
  return (at < period / 2 ? at : period - at) * 2 * span / period;
}

void DrawBackground(Picture& p, const ClipLook& look) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
      // The first row is exactly `top` and the last exactly `bottom`; the lower bound of 1 avoids
      // dividing by zero in a picture one row high.
      for (int c = 0; c < 3; ++c)
        px[c] = static_cast<std::uint8_t>((look.top[c] * (p.height - 1 - y) + look.bottom[c] * y) / std::max(1, p.height - 1));
      px[3] = 255;
    }
}

void DrawDiscs(Picture& p, int frame) {
  const int radius = std::min(p.width, p.height) / 9;
  for (std::size_t i = 0; i < kDiscs.size(); ++i) {
    const int n = static_cast<int>(i);
    // The span leaves out a radius at either side, so a disc turns back at the edge: at 480 by 270
    // the radius is 30 and cx runs from 30 to 450. Each disc has its own start and periods, which
    // keeps the three from moving in step. Periods count frames, so a higher frame rate makes the
    // discs faster.
    const int cx = radius + Bounce(frame + 17 * n, 90 + 24 * n, p.width - 2 * radius);
    const int cy = radius + Bounce(frame + 29 * n, 70 + 16 * n, p.height - 2 * radius);
    for (int y = std::max(0, cy - radius); y < std::min(p.height, cy + radius); ++y)
      for (int x = std::max(0, cx - radius); x < std::min(p.width, cx + radius); ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < radius * radius)
          Blend(&p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4], kDiscs[i], 220);
    }
}

// `text` centred on (cx, cy), `size` pixels a line, from the font's atlas.
void DrawText(Picture& p, const Font& font, std::string_view text, int size, int cx, int cy, const Colour& colour) {
  const Picture& atlas = *font.atlas();
  for (const GlyphQuad& q : font.Layout(text, static_cast<float>(size))) {
    // Glyph corners are offsets from the text's centre with y pointing up, while picture rows
    // count down, so y is subtracted and the high corner gives the top row.
    const int left = cx + static_cast<int>(q.low.x), right = cx + static_cast<int>(q.high.x);
    const int top = cy - static_cast<int>(q.high.y), bottom = cy - static_cast<int>(q.low.y);
    // Glyphs without area are skipped, which also keeps the divisions below from dividing by zero.
    if (right <= left || bottom <= top) continue;
    for (int y = std::max(0, top); y < std::min(p.height, bottom); ++y)
      for (int x = std::max(0, left); x < std::min(p.width, right); ++x) {
        // The half samples at the pixel's centre. Left and top stay unclipped here, so text cut by
        // the picture's edge keeps its scale.
        const float u = q.atlasTopLeft.x + (q.atlasBottomRight.x - q.atlasTopLeft.x) * (x - left + 0.5f) / (right - left);
        const float v = q.atlasTopLeft.y + (q.atlasBottomRight.y - q.atlasTopLeft.y) * (y - top + 0.5f) / (bottom - top);
        const int ax = std::clamp(static_cast<int>(u * atlas.width), 0, atlas.width - 1);
        const int ay = std::clamp(static_cast<int>(v * atlas.height), 0, atlas.height - 1);
        // The atlas's alpha serves as the glyph's coverage, and the colour comes from the caller.
        Blend(&p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4], colour,
              atlas.rgba[(static_cast<std::size_t>(ay) * atlas.width + ax) * 4 + 3]);
      }
  }
}

void DrawShadowedText(Picture& p, const Font& font, std::string_view text, int size, int cx, int cy) {
  // The shadow is drawn first so that the white text covers it; a size of 54 shifts it by 2
  // pixels, and small sizes still get 1.
  const int offset = std::max(1, size / 20);
  DrawText(p, font, text, size, cx + offset, cy + offset, kShadow);
  DrawText(p, font, text, size, cx, cy, kWhite);
}

Picture Frame(const ClipLook& look, const Font& font, int frame) {
  Picture p{look.width, look.height, std::vector<std::uint8_t>(static_cast<std::size_t>(look.width) * look.height * 4)};
  // Later layers cover earlier ones, so the background has to come first and the texts lie over
  // the discs.
  DrawBackground(p, look);
  DrawDiscs(p, frame);
  const int side = std::min(look.width, look.height);
  DrawShadowedText(p, font, look.caption, side / 5, look.width / 2, look.height * 3 / 10);
  // The running time in tenths, as whole numbers: "00:03.4".
  const int tenths = frame * 10 / look.frameRate;
  char clock[16];
  // Frame 102 at 30 frames a second gives 34 tenths: 0 minutes, 3 seconds and 4 tenths.
  std::snprintf(clock, sizeof clock, "%02d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
  DrawShadowedText(p, font, clock, side / 7, look.width / 2, look.height * 7 / 10);
  const int bar = std::max(2, look.height / 40);
  for (int y = look.height - bar; y < look.height; ++y)
    for (int x = 0; x < look.width * (frame + 1) / look.frames; ++x)
      Blend(&p.rgba[(static_cast<std::size_t>(y) * look.width + x) * 4], kWhite, 200);
  return p;
}

constexpr int kSoundRate = 24'000;
constexpr int kSoundBitRate = 16'000;

// Triangle waves of the notes, together at a quarter of full level, plucked
// each second: loud at the second and fading to nothing by the next.
std::vector<float> ChordEachSecond(const std::vector<int>& notes, int seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds) * kSoundRate);
  // 64 bits are needed for the divisor below: with four notes it is 4 * 4 * 24000 * 24000 =
  // 9,216,000,000, more than an int holds.
  const auto n = static_cast<std::int64_t>(notes.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    std::int64_t sum = 0;  // each note -kSoundRate..kSoundRate
    for (const int hz : notes) {
      // The position within the note's cycle, kept as a whole number so that no rounding builds up
      // over the clip. Phase 0 gives the peak of 24000 and phase 12000 the trough of -24000.
      const auto phase = static_cast<std::int64_t>(i) * hz % kSoundRate;
      sum += std::abs(2 * phase - kSoundRate) * 2 - kSoundRate;
    }
    // Falls from 24000 at the start of a second to 1 at its last sample.
    const auto fade = kSoundRate - static_cast<std::int64_t>(i % kSoundRate);
    samples[i] = static_cast<float>(sum * fade) / static_cast<float>(4 * n * kSoundRate * kSoundRate);
  }
  return samples;
}

std::string Uppercase(std::string text) {
  // Only ASCII letters change, whatever the locale; digits, signs and the bytes of other UTF-8
  // characters stay as they are.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void WriteDemoClip(std::string_view json, const std::filesystem::path& output) {
  const DescriptionObject clip = DescriptionObject::Parse(json, "clip");
  // A misspelt key is refused here instead of being silently ignored.
  clip.OnlyKeys({"width", "height", "seconds", "frameRate", "bitRate", "top", "bottom", "chord"});
  ClipLook look;
  // Even sides: H.264's 4:2:0 colour would cut an odd one.
  look.width = static_cast<int>(clip.Whole("width", 16, 1920)) / 2 * 2;
  look.height = static_cast<int>(clip.Whole("height", 16, 1920)) / 2 * 2;
  look.frameRate = static_cast<int>(clip.Whole("frameRate", 1, 60));
  const auto seconds = static_cast<int>(clip.Whole("seconds", 1, 60));
  look.frames = seconds * look.frameRate;
  const auto bitRate = static_cast<int>(clip.Whole("bitRate", 16'000, 10'000'000));
  look.top = ColourOf(clip, "top");
  look.bottom = ColourOf(clip, "bottom");
  const std::string name = output.stem().string();
  look.caption = Uppercase(name);
  std::vector<int> chord;
  if (clip.Has("chord"))
    for (const float hz : clip.Numbers("chord", {1, 2, 3, 4}, 40, 2000)) chord.push_back(static_cast<int>(hz + 0.5f));

  const std::shared_ptr<const Font> font = Font::Load(Font::DefaultFile());
  const auto write = [&](const std::filesystem::path& mp4) {
    // A key frame every 2 s, so a player that seeks has little to decode.
    RecordingFormat format{look.width, look.height, look.frameRate, bitRate, 2, 0, 0};
    if (!chord.empty()) {
      format.audioSampleRate = kSoundRate;
      format.audioChannels = 1;
      format.audioBitRate = kSoundBitRate;
    }
    Mp4Writer writer(mp4, format, 1);
    for (int f = 0; f < look.frames; ++f) writer.AddFrame(Frame(look, *font, f), static_cast<double>(f) / look.frameRate);
    if (!chord.empty()) writer.AddSound(ChordEachSecond(chord, seconds), 0);
    // Must come before the file is read back for the archive below.
    writer.Finish();
  };
  if (output.extension() == ".mp4") return write(output);
  TempFolder folder;
  const auto mp4 = folder.path() / (name + ".mp4");
  write(mp4);
  // A clip of 12 seconds at 30 frames a second gets the text "12 30".
  WriteBundleArchive(output, {{name + ".mp4", FileBytes(mp4)},
                               {name + ".mp4.len", std::to_string(seconds) + " " + std::to_string(look.frameRate)}});
}

}  // namespace orvella
