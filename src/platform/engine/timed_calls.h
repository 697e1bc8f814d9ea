#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/frame_time.h"

namespace orvella {

class Component;

// Calls by name on a component: once after a delay, or repeating with a first
// delay and a period. Times are scaled seconds.
class TimedCalls {
 public:
  explicit TimedCalls(const FrameTime& time) : time_(time) {}

  void Once(Component* owner, std::string name, double delay, std::function<void()> call);
  void Repeating(Component* owner, std::string name, double delay, double period, std::function<void()> call);
  void Cancel(const Component* owner, const std::string& name);
  void CancelAll(const Component* owner);
  bool IsPending(const Component* owner, const std::string& name) const;
  bool IsPending(const Component* owner) const;

  // The frame step: runs every call that is due, earliest first.
  void RunDue();

 private:
  struct Call {
    std::uint64_t seq = 0;
    Component* owner = nullptr;
    std::string name;
    double due = 0;
    double period = -1;  // negative: once
    std::function<void()> call;
    bool cancelled = false;
  };

  const FrameTime& time_;
  std::vector<Call> calls_;
  std::uint64_t nextSeq_ = 1;
};

}  // namespace orvella
