/*
 * Hands each job to a waiting worker through jobs_ or to a new thread as its first job. The mutex
 * guards the queue, the idle count and the stop flag.
 */
#include "server/lib/worker_pool.h"

#include <utility>

namespace orvella::server {

WorkerPool::WorkerPool(std::size_t maxWorkers) : maxWorkers_(maxWorkers) {}

WorkerPool::~WorkerPool() { Shutdown(); }

bool WorkerPool::TryRun(std::function<void()>& job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return false;
  // An idle worker may already be owed a queued job: with idle_ 2 and two jobs queued, neither is
  // free.
  if (idle_ > jobs_.size()) {
    jobs_.push_back(std::move(job));
    wake_.notify_one();
    return true;
  }
  if (workers_.size() >= maxWorkers_) return false;
  workers_.emplace_back([this, first = std::move(job)] {
    first();
    Serve();
  });
  return true;
}

void WorkerPool::Shutdown() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    workers.swap(workers_);
  }
  wake_.notify_all();
  // Joined without the lock, which workers need to leave Serve.
  for (auto& worker : workers) worker.join();
}

void WorkerPool::Serve() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
      --idle_;
      if (jobs_.empty()) return;  // stopping, and nothing was handed over
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace orvella::server
