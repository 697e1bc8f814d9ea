#pragma once
// What a test measures of heard sound: interleaved stereo floats at the
// sound feed's rate.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/media/sound_feed.h"

namespace orvella::testing {

// Root mean square of the samples from `from` to `to` (the end by default).
inline double Loudness(const std::vector<float>& heard, std::size_t from, std::size_t to = SIZE_MAX) {
  to = std::min(to, heard.size());
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(heard[i]) * heard[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// Tones a second of the left channel holds, counted by its rising crossings.
inline double LeftHz(const std::vector<float>& heard, std::size_t from, std::size_t to) {
  int rises = 0;
  for (std::size_t i = from + 2; i < to; i += 2)
    if (heard[i - 2] < 0 && heard[i] >= 0) ++rises;
  return rises * static_cast<double>(SoundFeed::kRate) / (static_cast<double>(to - from) / 2);
}

}  // namespace orvella::testing
