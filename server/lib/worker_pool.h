#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orvella::server {

// Threads started on demand up to a limit, each running one job at a time.
// A job is never queued behind busy workers: it gets a free worker or is
// handed back, so the caller can refuse it instead of letting it wait.
// Jobs must not throw.
class WorkerPool {
 public:
  explicit WorkerPool(std::size_t maxWorkers);
  ~WorkerPool();  // Shutdown()
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Runs job on an idle worker, or on a new one while fewer than the limit
  // exist. False, with job left as it was, when every worker is busy or the
  // pool is shutting down.
  bool TryRun(std::function<void()>& job);
  // Lets the jobs under way finish and joins every worker. Idempotent.
  void Shutdown();

 private:
  void Serve();

  const std::size_t maxWorkers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;  // never more than idle_
  std::vector<std::thread> workers_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace orvella::server
