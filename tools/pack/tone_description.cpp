#include "tools/pack/tone_description.h"

#include <cmath>
#include <cstdint>

#include "tools/pack/description_object.h"

namespace orvella {
namespace {

constexpr double kMaxSeconds = 10;

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A note as unsigned 8-bit samples, 128 being silence. The wave starts at
// a zero crossing and fades out, so notes join without a click.
void AppendNote(std::string& samples, double hz, double seconds, std::uint32_t rate, double volume) {
  const auto count = static_cast<std::uint32_t>(std::llround(seconds * rate));
  for (std::uint32_t n = 0; n < count; ++n) {
    const double cycles = hz * n / rate + 0.25;
    const double phase = cycles - static_cast<double>(static_cast<std::uint64_t>(cycles));
    const double triangle = hz == 0 ? 0 : phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;  // -1..1
    const double fade = 1.0 - static_cast<double>(n) / count;
    samples.push_back(static_cast<char>(static_cast<std::uint8_t>(128 + static_cast<int>(triangle * fade * volume * 127))));
  }
}

}  // namespace

std::string ToneWav(std::string_view json) {
  const DescriptionObject sound = DescriptionObject::Parse(json, "sound");
  sound.OnlyKeys({"sampleRate", "volume", "notes"});
  const auto rate = static_cast<std::uint32_t>(sound.Whole("sampleRate", 4'000, 48'000));
  const double volume = sound.Number("volume", 0, 1, 0.5);

  std::string samples;
  double total = 0;
  for (const DescriptionObject& note : sound.Objects("notes", "note")) {
    note.OnlyKeys({"hz", "seconds"});
    if (!note.Has("seconds")) note.Fail("has no seconds");
    const double seconds = note.Number("seconds", 0, kMaxSeconds, 0);
    total += seconds;
    if (total > kMaxSeconds) note.Fail("ends after 10 s");
    // Up to half the sample rate: a higher tone cannot be drawn with it.
    AppendNote(samples, note.Number("hz", 0, rate / 2.0, 0), seconds, rate, volume);
  }

  const std::uint32_t padding = samples.size() % 2;  // chunks keep an even length
  std::string wav = "RIFF";
  AppendLittleEndian(wav, static_cast<std::uint32_t>(36 + samples.size() + padding), 4);
  wav += "WAVEfmt ";
  AppendLittleEndian(wav, 16, 4);
  AppendLittleEndian(wav, 1, 2);  // PCM
  AppendLittleEndian(wav, 1, 2);  // mono
  AppendLittleEndian(wav, rate, 4);
  AppendLittleEndian(wav, rate, 4);  // bytes a second
  AppendLittleEndian(wav, 1, 2);     // bytes a frame
  AppendLittleEndian(wav, 8, 2);     // bits a sample
  wav += "data";
  AppendLittleEndian(wav, static_cast<std::uint32_t>(samples.size()), 4);
  wav += samples;
  if (padding) wav.push_back('\0');
  return wav;
}

}  // namespace orvella
