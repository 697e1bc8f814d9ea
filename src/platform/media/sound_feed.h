#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>

namespace orvella {

// A clip's sound on its way to the sound output, in the format outputs mix
// in: 48 kHz, interleaved stereo floats in -1..1. A decoder's thread appends
// samples in time order; the output's thread takes them as it plays; the
// main thread pauses and restarts it. Every sample keeps its place on the
// clip's time line, so the clip can tell how far the output has got.
// Paused at first; a paused or empty feed adds nothing to the mix.
// Thread-safe; no call waits for more than a copy of the samples.
class SoundFeed {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;

  // Drops what is queued: the next samples appended are heard from
  // `seconds` into the clip.
  void Restart(double seconds);
  // Interleaved samples that follow those queued.
  void Append(std::span<const float> samples);
  void SetPlaying(bool playing);
  bool playing() const;

  // The clip time of the next sample the output takes.
  double heardUpTo() const;
  // The clip time just after the last sample appended.
  double queuedUpTo() const;

  // On the output's thread: adds the next samples, up to `count` floats, to
  // `out`; where there are none (paused, or not decoded yet) `out` is left
  // as it is.
  void MixInto(float* out, std::size_t count);

 private:
  double TimeAfter(std::size_t floats) const;  // under mutex_

  mutable std::mutex mutex_;
  std::deque<float> queued_;
  double restartedAt_ = 0;      // clip seconds of the first sample since the last restart
  std::int64_t taken_ = 0;      // floats the output has taken since then
  bool playing_ = false;
};

}  // namespace orvella
