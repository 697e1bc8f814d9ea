#include "server/lib/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace orvella::server {
namespace {

using namespace std::chrono_literals;

TEST(WorkerPool, RunsUpToItsLimitAtOnceAndHandsBackTheRestUntouched) {
  WorkerPool pool(2);
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::promise<void> firstStarted, secondStarted;
  std::function<void()> first = [&] { firstStarted.set_value(); released.wait(); };
  std::function<void()> second = [&] { secondStarted.set_value(); released.wait(); };
  ASSERT_TRUE(pool.TryRun(first));
  ASSERT_TRUE(pool.TryRun(second));
  ASSERT_EQ(firstStarted.get_future().wait_for(10s), std::future_status::ready);
  ASSERT_EQ(secondStarted.get_future().wait_for(10s), std::future_status::ready);

  bool ran = false;
  std::function<void()> third = [&] { ran = true; };
  EXPECT_FALSE(pool.TryRun(third));
  ASSERT_TRUE(third) << "a refused job is handed back";
  third();
  EXPECT_TRUE(ran);

  release.set_value();
  // A finished worker takes the next job; it gets back to waiting in the background.
  std::atomic<int> later{0};
  std::function<void()> next = [&] { ++later; };
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!pool.TryRun(next) && std::chrono::steady_clock::now() < deadline) {
  }
  pool.Shutdown();
  EXPECT_EQ(later, 1);
}

TEST(WorkerPool, ShutdownLetsRunningJobsFinishAndRefusesNewOnes) {
  WorkerPool pool(4);
  std::atomic<int> finished{0};
  std::promise<void> started;
  std::function<void()> job = [&] {
    started.set_value();
    ++finished;
  };
  ASSERT_TRUE(pool.TryRun(job));
  ASSERT_EQ(started.get_future().wait_for(10s), std::future_status::ready);
  pool.Shutdown();
  EXPECT_EQ(finished, 1);
  std::function<void()> late = [&] { ++finished; };
  EXPECT_FALSE(pool.TryRun(late));
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace orvella::server
