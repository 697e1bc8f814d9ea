#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

namespace orvella {

// The background workers of one backend that are still alive (clips that
// decode, recordings that encode), so that a run on a virtual clock can wait
// for them to have done what they were asked. Main thread only. A worker
// adds itself when made and removes itself when dropped; it offers
// `bool WaitUntilIdle(std::chrono::steady_clock::time_point deadline)`.
template <class Worker>
class WorkerList {
 public:
  void Add(Worker* worker) { workers_.push_back(worker); }
  void Remove(Worker* worker) { std::erase(workers_, worker); }

  // Whether every worker came to rest within `maxSeconds` of wall-clock time.
  bool WaitUntilIdle(double maxSeconds) const {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(maxSeconds));
    return std::all_of(workers_.begin(), workers_.end(),
                       [&](Worker* worker) { return worker->WaitUntilIdle(deadline); });
  }

 private:
  std::vector<Worker*> workers_;
};

}  // namespace orvella
