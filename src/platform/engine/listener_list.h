#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvella {

using ListenerId = std::uint64_t;

// Who added a listener: the owner (usually the listening component) and a
// name for the handler. Two adds with the same key are one listener, and the
// key is what removes it again.
struct ListenerKey {
  const void* owner = nullptr;
  std::string name;

  friend bool operator==(const ListenerKey&, const ListenerKey&) = default;
};

// Callbacks subscribed to one event, called in the order they were added.
// A listener is added by key (at most once per key) or anonymously, when the
// returned id is what removes it. A listener may add or remove listeners
// while the event runs: one removed meanwhile is not called, one added
// meanwhile waits for the next event.
template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId Add(Listener listener) {
    entries_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::nullopt, std::move(listener)}));
    return lastId_;
  }

  // False when a listener with this key is already there (it is kept as is).
  bool Add(ListenerKey key, Listener listener) {
    if (Has(key)) return false;
    entries_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(key), std::move(listener)}));
    return true;
  }

  void Remove(ListenerId id) {
    EraseIf([id](const Entry& e) { return e.id == id; });
  }
  bool Remove(const ListenerKey& key) {
    return EraseIf([&key](const Entry& e) { return e.key == key; });
  }
  void RemoveAll() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

  bool Has(const ListenerKey& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->key == key; });
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  void Notify(Args... args) const {
    const auto snapshot = entries_;
    for (const auto& e : snapshot)
      if (!e->removed) e->listener(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    std::optional<ListenerKey> key;
    Listener listener;
    bool removed = false;
  };

  template <class Match>
  bool EraseIf(Match match) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return match(*e); });
    if (it == entries_.end()) return false;
    (*it)->removed = true;
    entries_.erase(it);
    return true;
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId lastId_ = 0;
};

}  // namespace orvella
