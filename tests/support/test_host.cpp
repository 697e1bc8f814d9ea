/*
 * Builds and steps an app world on a virtual clock for tests. The constructor and Restart share
 * one path that creates the world and installs fresh simulated backends, which the host owns and
 * the world reaches by pointer. The stepping methods move virtual time by one fixed frame at a
 * time; wall-clock time matters just in WaitWithinLimit and in RunUntil, which is built on it.
 */
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orvella::testing {

bool WaitWithinLimit(const std::function<bool(double maxSeconds)>& wait, const char* what) {
  const auto start = std::chrono::steady_clock::now();
  const bool ended = wait(kWaitLimitSeconds);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (ended && took.count() < kWaitLimitSeconds) return true;
  ADD_FAILURE() << "waited " << took.count() << " s of wall-clock time for " << what << " (limit "
                << kWaitLimitSeconds << " s)";
  return false;
}

TestHost::TestHost(double frameSeconds) : frameSeconds_(frameSeconds) { Restart(); }

void TestHost::Restart() {
  // The old world goes first, while the backends it points to still exist; the assignments below
  // destroy those. References to the old world, device or backends are stale after a restart.
  world_.reset();
  auto device = std::make_unique<SimulatedDevice>();
  device_ = device.get();
  auto clock = std::make_unique<VirtualClock>();
  // Moving the unique_ptr hands over the clock but leaves the object in place, so this reference
  // can still be given to SimulatedCapture below.
  const Clock& worldClock = *clock;
  world_ = std::make_unique<World>(std::move(clock), folder_.path(), std::move(device));
  tracking_ = std::make_unique<SimulatedTracking>();
  world_->SetService<TrackingBackend>(tracking_.get());
  video_ = std::make_unique<SimulatedVideo>();
  world_->SetService<VideoBackend>(video_.get());
  audio_ = std::make_unique<SimulatedAudio>();
  world_->SetService<AudioBackend>(audio_.get());
  pages_ = std::make_unique<SimulatedPageHost>();
  world_->SetService<PageHost>(pages_.get());
  recorder_ = std::make_unique<SimulatedRecorder>();
  world_->SetService<RecorderBackend>(recorder_.get());
  capture_ = std::make_unique<SimulatedCapture>(worldClock);
  world_->SetService<CaptureBackend>(capture_.get());
  frames_ = std::make_unique<PlainFrameSource>(world_->device());
  world_->SetService<FrameSource>(frames_.get());
  push_ = std::make_unique<SimulatedPush>();
  world_->SetService<PushBackend>(push_.get());
}

void TestHost::LoadScene(const std::function<void(Scene&)>& build) {
  world_->RegisterScene("Test", build);
  world_->LoadSceneNow("Test");
}

void TestHost::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->Step(frameSeconds_);
}

void TestHost::Advance(double seconds) {
  // The slack absorbs rounding: 30 steps of 1/30 s may sum to just under 1 s, and without it
  // Advance(1) could take a 31st frame.
  const double end = world_->time().unscaledTime + seconds - 1e-9;
  while (world_->time().unscaledTime < end) world_->Step(frameSeconds_);
}

bool TestHost::RunUntil(const std::function<bool()>& condition) {
  return WaitWithinLimit(
      [&](double maxSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!condition()) {
          if (std::chrono::steady_clock::now() > deadline) return false;
          world_->Step(frameSeconds_);
        }
        return true;
      },
      "a condition stepped frame by frame");
}

double TestHost::TimeWhen(const std::function<bool()>& condition, double seconds) {
  const double end = world_->time().unscaledTime + seconds;
  while (!condition()) {
    // The condition is tested before the limit, so one that comes true on the last frame still
    // counts.
    if (world_->time().unscaledTime >= end) {
      ADD_FAILURE() << "the condition did not hold within " << seconds << " s of virtual time";
      return -1;
    }
    world_->Step(frameSeconds_);
  }
  return world_->time().unscaledTime;
}

}  // namespace orvella::testing
