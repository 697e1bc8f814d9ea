/*
 * Walks the chunks of a RIFF file, taking the format from "fmt " and the sample bytes from "data",
 * where it stops. LittleEndianAt does no bounds check, so ReadWav tests the size before each call.
 */
#include "platform/bundle/wav_sound.h"

#include <cstring>

#include "platform/bundle/bundle_error.h"

namespace orvella {
namespace {

[[noreturn]] void Fail(const std::string& entry, const std::string& why) {
  throw BundleError("sound \"" + entry + "\": " + why);
}

template <class T>
T LittleEndianAt(std::string_view bytes, std::size_t at) {
  T value = 0;
  // Byte i is shifted by 8 * i bits, so 0x10 0x27 gives 10000.
  for (std::size_t i = 0; i < sizeof(T); ++i)
    value |= static_cast<T>(static_cast<T>(static_cast<unsigned char>(bytes[at + i])) << (8 * i));
  return value;
}

}  // namespace

double WavSound::seconds() const {
  // Two channels of 16 bits make frames of 4 bytes, so 176400 sample bytes at 44100 Hz last 1
  // second.
  const std::uint32_t frameBytes = static_cast<std::uint32_t>(channels) * (bitsPerSample / 8u);
  return sampleRate == 0 || frameBytes == 0 ? 0.0 : static_cast<double>(samples.size()) / frameBytes / sampleRate;
}

WavSound ReadWav(std::string_view bytes, const std::string& entry) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") Fail(entry, "not a WAV file");
  WavSound sound;
  bool haveFormat = false;
  // The position never passes the end here, so the subtraction cannot wrap; the break at the
  // bottom keeps it so.
  for (std::size_t at = 12; bytes.size() - at >= 8;) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = LittleEndianAt<std::uint32_t>(bytes, at + 4);
    at += 8;
    if (size > bytes.size() - at) Fail(entry, "chunk \"" + std::string(id) + "\" runs past the end of the file");
    if (id == "fmt ") {
      if (size < 16) Fail(entry, "short \"fmt \" chunk");
      if (LittleEndianAt<std::uint16_t>(bytes, at) != 1) Fail(entry, "not PCM");
      sound.channels = LittleEndianAt<std::uint16_t>(bytes, at + 2);
      sound.sampleRate = LittleEndianAt<std::uint32_t>(bytes, at + 4);
      sound.bitsPerSample = LittleEndianAt<std::uint16_t>(bytes, at + 14);
      if (sound.channels == 0 || sound.sampleRate == 0 || sound.bitsPerSample % 8 != 0 || sound.bitsPerSample == 0)
        Fail(entry, "bad PCM format");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) Fail(entry, "\"data\" before \"fmt \"");
      sound.samples = std::string(bytes.substr(at, size));
      return sound;
    }
    // Chunks are padded to an even length: a chunk of 5 bytes is followed by one pad byte.
    at += size + (size & 1u);
    if (at > bytes.size()) break;
  }
  Fail(entry, "no \"data\" chunk");
}

}  // namespace orvella
