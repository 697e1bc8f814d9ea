/*
 * Keeps the newest sound in a fixed ring, where held_ floats start at oldest_ and wrap past the
 * end. Append and Take both make room through Drop before they copy, in at most two pieces.
 */
#include "platform/media/sound_tap.h"

#include <algorithm>

namespace orvella {

SoundTap::SoundTap(std::size_t capacity) : ring_(std::max<std::size_t>(capacity, 1) * kChannels) {}

// Needs floats to be at most held_, or the unsigned count wraps.
void SoundTap::Drop(std::size_t floats) {
  oldest_ = (oldest_ + floats) % ring_.size();
  held_ -= floats;
}

void SoundTap::Append(std::span<const float> samples) {
  // More than the ring holds: only the newest of them stay.
  if (samples.size() > ring_.size()) samples = samples.last(ring_.size());
  std::lock_guard lock(mutex_);
  if (held_ + samples.size() > ring_.size()) Drop(held_ + samples.size() - ring_.size());
  // In a ring of 8 with oldest_ 6 and nothing held, 4 floats fill indexes 6 and 7, then 0 and 1.
  std::size_t at = (oldest_ + held_) % ring_.size();
  const std::size_t first = std::min(samples.size(), ring_.size() - at);
  std::copy_n(samples.begin(), first, ring_.begin() + static_cast<std::ptrdiff_t>(at));
  std::copy(samples.begin() + static_cast<std::ptrdiff_t>(first), samples.end(), ring_.begin());
  held_ += samples.size();
}

std::size_t SoundTap::Take(std::span<float> out, std::size_t keep) {
  std::lock_guard lock(mutex_);
  const std::size_t wanted = out.size() / kChannels * kChannels;
  const std::size_t left = keep * kChannels;
  // Holding 8 floats, with room for 4 and keep 1, it drops 2, so 2 remain after the copy.
  if (held_ > wanted + left) Drop(held_ - wanted - left);
  const std::size_t n = std::min(wanted, held_);
  const std::size_t first = std::min(n, ring_.size() - oldest_);
  std::copy_n(ring_.begin() + static_cast<std::ptrdiff_t>(oldest_), first, out.begin());
  std::copy_n(ring_.begin(), n - first, out.begin() + static_cast<std::ptrdiff_t>(first));
  Drop(n);
  return n / kChannels;
}

}  // namespace orvella
