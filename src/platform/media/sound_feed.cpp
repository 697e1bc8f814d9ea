/*
 * Passes samples from one thread to another through a queue under one mutex. Clip times come from
 * the count of floats taken since the last restart, so they move only when the output takes sound.
 */
#include "platform/media/sound_feed.h"

#include <algorithm>

namespace orvella {

void SoundFeed::Restart(double seconds) {
  std::lock_guard lock(mutex_);
  queued_.clear();
  restartedAt_ = seconds;
  taken_ = 0;
}

void SoundFeed::Append(std::span<const float> samples) {
  std::lock_guard lock(mutex_);
  queued_.insert(queued_.end(), samples.begin(), samples.end());
}

void SoundFeed::SetPlaying(bool playing) {
  std::lock_guard lock(mutex_);
  playing_ = playing;
}

bool SoundFeed::playing() const {
  std::lock_guard lock(mutex_);
  return playing_;
}

double SoundFeed::TimeAfter(std::size_t floats) const {
  // Restarted at 2 s with 48000 floats taken, the next sample is at 2 + 48000 / 96000 = 2.5 s.
  return restartedAt_ + static_cast<double>(taken_ + static_cast<std::int64_t>(floats)) / (kRate * kChannels);
}

double SoundFeed::heardUpTo() const {
  std::lock_guard lock(mutex_);
  return TimeAfter(0);
}

double SoundFeed::queuedUpTo() const {
  std::lock_guard lock(mutex_);
  return TimeAfter(queued_.size());
}

void SoundFeed::MixInto(float* out, std::size_t count) {
  std::lock_guard lock(mutex_);
  // Leaves the queue and taken_ alone, so playback resumes at the same sample.
  if (!playing_) return;
  // Whole frames only, so left and right never swap.
  const std::size_t n = std::min(count, queued_.size()) / kChannels * kChannels;
  for (std::size_t i = 0; i < n; ++i) out[i] += queued_[i];
  queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(n));
  taken_ += static_cast<std::int64_t>(n);
}

}  // namespace orvella
