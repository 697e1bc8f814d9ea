#include "tests/support/test_host.h"

#include <chrono>

namespace orvella::testing {

TestHost::TestHost(double frameSeconds) : frameSeconds_(frameSeconds) { Restart(); }

void TestHost::Restart() {
  world_.reset();
  world_ = std::make_unique<World>(std::make_unique<VirtualClock>(), folder_.path());
}

void TestHost::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->Step(frameSeconds_);
}

void TestHost::Advance(double seconds) {
  const double end = world_->time().unscaledTime + seconds - 1e-9;
  while (world_->time().unscaledTime < end) world_->Step(frameSeconds_);
}

bool TestHost::RunUntil(const std::function<bool()>& condition, double wallSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    world_->Step(frameSeconds_);
  }
  return true;
}

}  // namespace orvella::testing
