#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace orvella {

using ListenerId = std::uint64_t;

// Callbacks subscribed to one event. A listener may add or remove listeners
// while the event runs: one removed meanwhile is not called, one added
// meanwhile waits for the next event.
template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId Add(Listener listener) {
    entries_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }

  void Remove(ListenerId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }

  void Notify(Args... args) {
    const auto snapshot = entries_;
    for (const Entry& e : snapshot)
      if (Contains(e.id)) e.listener(args...);
  }

  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };

  bool Contains(ListenerId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  }

  std::vector<Entry> entries_;
  ListenerId lastId_ = 0;
};

}  // namespace orvella
