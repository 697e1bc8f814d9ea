#include "platform/engine/timed_calls.h"

#include <algorithm>
#include <cmath>

namespace orvella {

namespace {
// Frame times are sums of float steps; a call due "now" must not slip a frame.
constexpr double kTimeSlack = 1e-6;
// The smallest period; a zero one would have no next beat.
constexpr double kMinPeriod = 1e-3;
// Cancelled entries may outnumber the live ones by this before a rebuild.
constexpr std::size_t kStaleSlack = 64;

// The first beat of the rhythm after `now`.
double NextBeat(double due, double period, double now) {
  due += period;
  if (due <= now) due += std::ceil((now - due) / period) * period;
  while (due <= now) due += period;
  return due;
}

// Heap order: the top is the earliest, ties to the one made first.
bool Later(const std::pair<double, std::uint64_t>& a, const std::pair<double, std::uint64_t>& b) { return a > b; }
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
  const bool rearmed = stepping_ && due <= Now() && RanThisStep(owner, name);
  byOwner_[owner][name].insert(seq);
  Call& c = calls_.emplace(seq, Call{owner, std::move(name), due, period, std::move(call)}).first->second;
  if (rearmed)
    held_.push_back(seq);
  else
    Queue(seq, c);
}

void TimedCalls::Queue(Seq seq, Call& call) {
  call.queued = true;
  queue_.emplace_back(call.due, seq);
  std::push_heap(queue_.begin(), queue_.end(), Later);
}

bool TimedCalls::RanThisStep(const Component* owner, const std::string& name) const {
  if (goneThisStep_.count({owner, name})) return true;
  auto o = byOwner_.find(owner);
  if (o == byOwner_.end()) return false;
  auto n = o->second.find(name);
  if (n == o->second.end()) return false;
  return std::any_of(n->second.begin(), n->second.end(),
                     [&](Seq seq) { return calls_.at(seq).ranInFrame == time_.frameCount; });
}

void TimedCalls::Forget(Seq seq) {
  auto it = calls_.find(seq);
  if (it == calls_.end()) return;
  const Call& c = it->second;
  if (c.queued) ++stale_;
  if (stepping_ && c.ranInFrame == time_.frameCount) goneThisStep_.emplace(c.owner, c.name);
  auto owner = byOwner_.find(c.owner);
  auto name = owner->second.find(c.name);
  name->second.erase(seq);
  if (name->second.empty()) owner->second.erase(name);
  if (owner->second.empty()) byOwner_.erase(owner);
  calls_.erase(it);
  if (stale_ > kStaleSlack && stale_ > calls_.size()) {
    std::erase_if(queue_, [this](const Entry& e) { return calls_.count(e.second) == 0; });
    std::make_heap(queue_.begin(), queue_.end(), Later);
    stale_ = 0;
  }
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
  while (!queue_.empty() && queue_.front().first <= now) {
    std::pop_heap(queue_.begin(), queue_.end(), Later);
    const Seq seq = queue_.back().second;
    queue_.pop_back();
    if (calls_.count(seq) == 0) {
      --stale_;
      continue;
    }
    RunOne(seq);
  }
}

void TimedCalls::RunOne(Seq seq) {
  Call& c = calls_.at(seq);
  c.queued = false;
  c.ranInFrame = time_.frameCount;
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
      calls.Queue(seq, again);
    }
  } rearm{*this, seq, call};
  call();
}

void TimedCalls::EndStep() {
  stepping_ = false;
  goneThisStep_.clear();
  for (Seq seq : held_)
    if (auto it = calls_.find(seq); it != calls_.end()) Queue(seq, it->second);
  held_.clear();
}

}  // namespace orvella
