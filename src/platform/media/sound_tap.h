#pragma once
#include <cstddef>
#include <mutex>
#include <span>
#include <vector>

#include "platform/media/sound_feed.h"

namespace orvella {

// What the sound output plays, on its way to a recording: its whole mix in
// the format outputs mix in (SoundFeed's: 48 kHz, interleaved stereo floats
// in -1..1). The output's thread appends each buffer as it mixes it; the
// main thread takes them. It holds at most `capacity` sample frames: when
// nobody takes them, the oldest go. Thread-safe; no call waits for more than
// a copy of the samples.
class SoundTap {
 public:
  static constexpr int kRate = SoundFeed::kRate;
  static constexpr int kChannels = SoundFeed::kChannels;

  explicit SoundTap(std::size_t capacity = kRate / 2);

  // On the output's thread: interleaved samples that follow those appended
  // before (whole frames).
  void Append(std::span<const float> samples);
  // Moves the oldest waiting samples into `out`, whole frames, as many as
  // fit or wait, first dropping older ones so that no more than `keep`
  // frames are left waiting: what waits longer is too old to catch up.
  // Returns the frames moved.
  std::size_t Take(std::span<float> out, std::size_t keep);

 private:
  void Drop(std::size_t floats);  // under mutex_, the oldest

  std::mutex mutex_;
  std::vector<float> ring_;
  std::size_t oldest_ = 0;  // index in ring_
  std::size_t held_ = 0;    // floats waiting
};

}  // namespace orvella
