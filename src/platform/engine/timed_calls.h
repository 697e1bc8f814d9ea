#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/frame_time.h"

namespace orvella {

class Component;

// Calls by name on a component: once after a delay, or repeating with a first
// delay and a period. Times are scaled seconds. Main thread only.
//
// The frame step runs every due call, earliest first, ties in the order the
// calls were made. Each call runs at most once a frame: a repeating call whose
// period is shorter than the frame runs once and keeps the rhythm of its first
// due time, skipping the beats that fell inside the frame. A call made while
// the step runs is run in the same step when it is due, unless its owner and
// name already ran in this step (a call re-arming itself): then it waits for
// the next frame, so no chain of calls can hold a frame.
// Adding, cancelling and the look-ups cost O(log n) or less, the step O(log n)
// per due call.
class TimedCalls {
 public:
  explicit TimedCalls(const FrameTime& time) : time_(time) {}

  void Once(Component* owner, std::string name, double delay, std::function<void()> call);
  void Repeating(Component* owner, std::string name, double delay, double period, std::function<void()> call);
  void Cancel(const Component* owner, const std::string& name);
  void CancelAll(const Component* owner);
  bool IsPending(const Component* owner, const std::string& name) const;
  bool IsPending(const Component* owner) const;

  // The frame step.
  void RunDue();

 private:
  using Seq = std::uint64_t;  // creation order
  using Names = std::unordered_map<std::string, std::set<Seq>>;

  struct Call {
    Component* owner = nullptr;
    std::string name;
    double due = 0;
    double period = -1;  // negative: once
    std::function<void()> call;
    bool queued = false;          // has an entry in the queue
    std::int64_t ranInFrame = -1;
  };
  using Entry = std::pair<double, Seq>;  // (due, seq)

  void Add(Component* owner, std::string name, double delay, double period, std::function<void()> call);
  // Takes the call out of every structure; the queue entry is the caller's.
  void Forget(Seq seq);
  void Queue(Seq seq, Call& call);
  void RunOne(Seq seq);
  void EndStep();
  bool RanThisStep(const Component* owner, const std::string& name) const;
  double Now() const;

  const FrameTime& time_;
  std::unordered_map<Seq, Call> calls_;
  // A heap, earliest first and ties by creation. A cancelled call leaves its
  // entry behind (counted in stale_) until it comes up or the heap is rebuilt.
  std::vector<Entry> queue_;
  std::size_t stale_ = 0;
  std::unordered_map<const Component*, Names> byOwner_;
  Seq nextSeq_ = 1;

  // While the step runs: calls that ran and are gone since (the live ones carry
  // ranInFrame), and re-armed calls held for the next frame.
  bool stepping_ = false;
  std::set<std::pair<const Component*, std::string>> goneThisStep_;
  std::vector<Seq> held_;
};

}  // namespace orvella
