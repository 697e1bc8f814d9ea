#pragma once
#include <string>
#include <string_view>

namespace orvella {

// A short sound described as notes played one after another, the form the
// demo sounds are kept in beside the .wav made from them:
//   {"sampleRate": 8000, "volume": 0.6, "notes": [{"hz": 660, "seconds": 0.12}, {"hz": 0, "seconds": 0.05}]}
// Each note is a triangle wave that starts at the volume (0..1, default
// 0.5) and fades to silence by its end, a plucked tone; 0 Hz is a rest.
// The result is a mono 8-bit PCM WAV file, computed with plain arithmetic
// only, so it is the same on every machine. At most 10 s, at 4,000 to
// 48,000 samples a second. Throws std::runtime_error naming the place of
// the fault ("note 2: hz ...").
std::string ToneWav(std::string_view json);

}  // namespace orvella
