#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvella {

// Who added a listener: the owner (usually the listening component) and a
// name for the handler. Two adds with the same key are one listener, and the
// key is what removes it again.
struct ListenerKey {
  const void* owner = nullptr;
  std::string name;

  friend bool operator==(const ListenerKey&, const ListenerKey&) = default;
};

// Handlers called in the order they were added. A handler removed while the
// set is being called is skipped; one added meanwhile waits for the next call.
template <class... Args>
class Listeners {
 public:
  using Handler = std::function<void(Args...)>;

  // False when a listener with this key is already there (it is kept as is).
  bool Add(ListenerKey key, Handler handler) {
    if (Has(key)) return false;
    entries_.push_back(std::make_shared<Entry>(Entry{std::move(key), std::move(handler)}));
    return true;
  }

  bool Remove(const ListenerKey& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->key == key; });
    if (it == entries_.end()) return false;
    (*it)->removed = true;
    entries_.erase(it);
    return true;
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

  void Call(Args... args) const {
    auto snapshot = entries_;
    for (const auto& e : snapshot)
      if (!e->removed) e->handler(args...);
  }

 private:
  struct Entry {
    ListenerKey key;
    Handler handler;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace orvella
