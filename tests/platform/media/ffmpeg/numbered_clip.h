#pragma once
// Clips whose every frame shows its own number, so a test can tell which
// frame it was given: the number in binary, most significant bit left, as
// eight white (1) or black (0) columns. Lossy coding leaves the columns far
// from grey. A clip may carry a known sound too.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/media/ffmpeg/mp4_writer.h"
#include "platform/ui/picture.h"

namespace orvella::testing {

inline constexpr int kNumberedWidth = 64;
inline constexpr int kNumberedHeight = 32;
inline constexpr int kNumberColumns = 8;

inline Picture NumberedFrame(int number, int width = kNumberedWidth, int height = kNumberedHeight) {
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> row(rowBytes, 255);
  const int column = width / kNumberColumns;
  for (int x = 0; x < width; ++x) {
    const int bit = kNumberColumns - 1 - std::min(x / column, kNumberColumns - 1);
    const std::uint8_t level = (number >> bit) & 1 ? 255 : 0;
    row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = level;
  }
  Picture p{width, height, std::vector<std::uint8_t>(rowBytes * height)};
  for (int y = 0; y < height; ++y) std::copy(row.begin(), row.end(), p.rgba.begin() + y * rowBytes);
  return p;
}

// The number a picture made by NumberedFrame shows, read at the columns'
// middles (any size: the columns scale with the picture).
inline int FrameNumber(const Picture& p) {
  int number = 0;
  for (int c = 0; c < kNumberColumns; ++c) {
    const int x = (2 * c + 1) * p.width / (2 * kNumberColumns);
    const std::uint8_t green = p.rgba[(static_cast<std::size_t>(p.height / 2) * p.width + x) * 4 + 1];
    number = number * 2 + (green > 127 ? 1 : 0);
  }
  return number;
}

// A clip's sound: its level at a time into the clip.
using ClipSound = std::function<float(double seconds)>;
inline constexpr int kClipSoundRate = 48000;

// A 440 Hz tone of level 0.5 for the first half of every second, silence
// in the other half: when a tone starts tells the clip time heard.
inline constexpr double kToneHz = 440;
inline float ToneEachSecond(double seconds) {
  if (seconds - std::floor(seconds) >= 0.5) return 0;
  return static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * kToneHz * seconds));
}

// Writes `seconds` of numbered frames at `frameRate` to `file`, with `sound`
// as a mono AAC track when given, picture only otherwise.
inline void WriteNumberedClip(const std::filesystem::path& file, double seconds, int frameRate,
                              const ClipSound& sound = nullptr) {
  const RecordingFormat format{kNumberedWidth, kNumberedHeight, frameRate, 2'000'000, 1,
                               sound ? kClipSoundRate : 0, sound ? 1 : 0};
  Mp4Writer writer(file, format, 1);
  const int frames = static_cast<int>(seconds * frameRate + 0.5);
  for (int i = 0; i < frames; ++i) writer.AddFrame(NumberedFrame(i), static_cast<double>(i) / frameRate);
  if (sound) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kClipSoundRate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = sound(static_cast<double>(i) / kClipSoundRate);
    writer.AddSound(samples, 0);
  }
  writer.Finish();
}

}  // namespace orvella::testing
