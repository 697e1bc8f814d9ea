#include "platform/engine/timed_calls.h"

#include <algorithm>

namespace orvella {

namespace {
constexpr double kTimeSlack = 1e-6;
// A repeating call with a tiny period must not spin a frame forever.
constexpr int kMaxRunsPerFrame = 1000;
constexpr double kMinPeriod = 1e-3;
}  // namespace

void TimedCalls::Once(Component* owner, std::string name, double delay, std::function<void()> call) {
  calls_.push_back(Call{nextSeq_++, owner, std::move(name), time_.time + std::max(0.0, delay), -1, std::move(call)});
}

void TimedCalls::Repeating(Component* owner, std::string name, double delay, double period,
                           std::function<void()> call) {
  calls_.push_back(
      Call{nextSeq_++, owner, std::move(name), time_.time + std::max(0.0, delay), std::max(kMinPeriod, period), std::move(call)});
}

void TimedCalls::Cancel(const Component* owner, const std::string& name) {
  for (auto& c : calls_)
    if (c.owner == owner && c.name == name) c.cancelled = true;
}

void TimedCalls::CancelAll(const Component* owner) {
  for (auto& c : calls_)
    if (c.owner == owner) c.cancelled = true;
}

bool TimedCalls::IsPending(const Component* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

bool TimedCalls::IsPending(const Component* owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return !c.cancelled && c.owner == owner; });
}

void TimedCalls::RunDue() {
  for (int runs = 0; runs < kMaxRunsPerFrame; ++runs) {
    // The earliest due call; ties go to the one made first.
    const Call* next = nullptr;
    for (const auto& c : calls_)
      if (!c.cancelled && c.due <= time_.time + kTimeSlack && (!next || c.due < next->due ||
                                                               (c.due == next->due && c.seq < next->seq)))
        next = &c;
    if (!next) break;
    std::uint64_t seq = next->seq;
    std::function<void()> call;
    for (auto& c : calls_) {
      if (c.seq != seq) continue;
      if (c.period < 0) {
        c.cancelled = true;
        call = std::move(c.call);
      } else {
        call = c.call;
        c.due += c.period;  // keeps the rhythm of the first due time
      }
      break;
    }
    call();  // may add or cancel calls
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}

}  // namespace orvella
