/*
 * Appends timestamped entries in order, tells the listener, and searches the entries still held by
 * channel.
 */
#include "platform/engine/journal.h"

namespace orvella {

void Journal::Record(std::string channel, std::string text) {
  // Without a time source entries are stamped 0.
  Entry entry{now_ ? now_() : 0.0, std::move(channel), std::move(text)};
  entries_.push_back(std::move(entry));
  // Runs before trimming, while the new entry is still last.
  if (listener_) listener_(entries_.back());
  // Trimmed by halves, so a bounded journal costs no more per entry.
  if (keepLast_ && entries_.size() >= 2 * keepLast_)
    entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(keepLast_));
}

// Nothing is dropped until the next Record: with 100, reaching 200 entries cuts them to the newest
// 100.
void Journal::KeepLast(std::size_t count) { keepLast_ = count; }

std::vector<std::string> Journal::Texts(const std::string& channel) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.channel == channel) out.push_back(e.text);
  return out;
}

bool Journal::Contains(const std::string& channel, const std::string& fragment) const {
  for (const auto& e : entries_)
    if (e.channel == channel && e.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace orvella
