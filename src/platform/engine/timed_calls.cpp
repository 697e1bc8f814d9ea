#include "platform/engine/timed_calls.h"

#include <algorithm>
#include <cmath>

namespace orvella {

namespace {
// Frame times are sums of float steps; a call due "now" must not slip a frame.
constexpr double kTimeSlack = 1e-6;
// The smallest period; a zero one would have no next beat.
constexpr double kMinPeriod = 1e-3;

// The first beat of the rhythm after `now`.
double NextBeat(double due, double period, double now) {
  due += period;
  if (due <= now) due += std::ceil((now - due) / period) * period;
  while (due <= now) due += period;
  return due;
}
}  // namespace

double TimedCalls::Now() const { return time_.time + kTimeSlack; }

void TimedCalls::Once(Component* owner, std::string name, double delay, std::function<void()> call) {
  Add(owner, std::move(name), delay, -1, std::move(call));
}

void TimedCalls::Repeating(Component* owner, std::string name, double delay, double period,
                           std::function<void()> call) {
  Add(owner, std::move(name), delay, std::max(kMinPeriod, period), std::move(call));
}

void TimedCalls::Add(Component* owner, std::string name, double delay, double period, std::function<void()> call) {
  const Seq seq = nextSeq_++;
  const double due = time_.time + std::max(0.0, delay);
  byOwner_[owner][name].insert(seq);
  const bool rearmed = stepping_ && due <= Now() && ranThisStep_.count({owner, name}) != 0;
  calls_.emplace(seq, Call{owner, std::move(name), due, period, std::move(call)});
  if (rearmed)
    held_.push_back(seq);
  else
    queue_.emplace(due, seq);
}

void TimedCalls::Forget(Seq seq) {
  auto it = calls_.find(seq);
  if (it == calls_.end()) return;
  const Call& c = it->second;
  queue_.erase({c.due, seq});  // absent while it runs or is held
  auto owner = byOwner_.find(c.owner);
  auto name = owner->second.find(c.name);
  name->second.erase(seq);
  if (name->second.empty()) owner->second.erase(name);
  if (owner->second.empty()) byOwner_.erase(owner);
  calls_.erase(it);
}

void TimedCalls::Cancel(const Component* owner, const std::string& name) {
  auto o = byOwner_.find(owner);
  if (o == byOwner_.end()) return;
  auto n = o->second.find(name);
  if (n == o->second.end()) return;
  const std::set<Seq> seqs = n->second;  // Forget edits the set
  for (Seq seq : seqs) Forget(seq);
}

void TimedCalls::CancelAll(const Component* owner) {
  auto o = byOwner_.find(owner);
  if (o == byOwner_.end()) return;
  std::vector<Seq> seqs;
  for (const auto& [name, ofName] : o->second) seqs.insert(seqs.end(), ofName.begin(), ofName.end());
  for (Seq seq : seqs) Forget(seq);
}

bool TimedCalls::IsPending(const Component* owner, const std::string& name) const {
  auto o = byOwner_.find(owner);
  return o != byOwner_.end() && o->second.count(name) != 0;
}

bool TimedCalls::IsPending(const Component* owner) const { return byOwner_.count(owner) != 0; }

void TimedCalls::RunDue() {
  struct StepEnd {
    TimedCalls& calls;
    ~StepEnd() { calls.EndStep(); }
  } stepEnd{*this};
  stepping_ = true;
  const double now = Now();
  while (!queue_.empty() && queue_.begin()->first <= now) {
    const Seq seq = queue_.begin()->second;
    queue_.erase(queue_.begin());
    RunOne(seq);
  }
}

void TimedCalls::RunOne(Seq seq) {
  Call& c = calls_.at(seq);
  ranThisStep_.emplace(c.owner, c.name);
  // The call may cancel itself, so it runs from a local copy of its function.
  std::function<void()> call = std::move(c.call);
  if (c.period < 0) {
    Forget(seq);
    call();
    return;
  }
  // Put back for its next beat unless the call cancelled it, even when it throws.
  struct Rearm {
    TimedCalls& calls;
    Seq seq;
    std::function<void()>& call;
    ~Rearm() {
      auto it = calls.calls_.find(seq);
      if (it == calls.calls_.end()) return;
      Call& again = it->second;
      again.call = std::move(call);
      again.due = NextBeat(again.due, again.period, calls.Now());
      calls.queue_.emplace(again.due, seq);
    }
  } rearm{*this, seq, call};
  call();
}

void TimedCalls::EndStep() {
  stepping_ = false;
  ranThisStep_.clear();
  for (Seq seq : held_)
    if (auto it = calls_.find(seq); it != calls_.end()) queue_.emplace(it->second.due, seq);
  held_.clear();
}

}  // namespace orvella
