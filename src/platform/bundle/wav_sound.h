#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace orvella {

// A PCM WAV file of a bundle: its format and its sample bytes.
struct WavSound {
  std::uint32_t sampleRate = 0;
  std::uint16_t channels = 0;
  std::uint16_t bitsPerSample = 0;
  std::string samples;

  double seconds() const;
};

// Throws BundleError naming `entry` when the bytes are not a RIFF WAVE
// file with a PCM "fmt " chunk before its "data" chunk.
WavSound ReadWav(std::string_view bytes, const std::string& entry);

}  // namespace orvella
