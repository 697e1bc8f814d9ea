#pragma once
#include <functional>
#include <string>
#include <vector>

namespace orvella {

// The record of every observable platform effect, in order. Tests assert on it
// and the scenario runner prints it as the transcript.
class Journal {
 public:
  struct Entry {
    double time = 0;  // virtual seconds since the app started
    std::string channel;
    std::string text;
  };

  void SetTimeSource(std::function<double()> now) { now_ = std::move(now); }
  void Record(std::string channel, std::string text);

  const std::vector<Entry>& Entries() const { return entries_; }
  // Entries of one channel, texts only.
  std::vector<std::string> Texts(const std::string& channel) const;
  bool Contains(const std::string& channel, const std::string& fragment) const;

  // Called for every new entry (the scenario runner streams the transcript).
  void SetListener(std::function<void(const Entry&)> listener) { listener_ = std::move(listener); }

 private:
  std::function<double()> now_;
  std::function<void(const Entry&)> listener_;
  std::vector<Entry> entries_;
};

}  // namespace orvella
