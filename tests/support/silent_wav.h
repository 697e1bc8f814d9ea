#pragma once
#include <cstdint>
#include <string>

namespace orvella::testing {

// A silent 8-bit mono PCM sound of `seconds` at 1 kHz: long enough to be
// still playing when a test looks.
inline std::string SilentWav(std::uint32_t seconds) {
  const std::uint32_t samples = 1000 * seconds;
  std::string wav = "RIFF";
  const auto u32 = [&wav](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto u16 = [&wav](std::uint16_t v) {
    for (int i = 0; i < 2; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  u32(36 + samples);
  wav += "WAVEfmt ";
  u32(16);
  u16(1), u16(1), u32(1000), u32(1000), u16(1), u16(8);
  wav += "data";
  u32(samples);
  return wav + std::string(samples, '\x80');
}

}  // namespace orvella::testing
