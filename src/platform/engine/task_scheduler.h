#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/frame_time.h"
#include "platform/engine/task.h"

namespace orvella {

class Component;
class TaskScheduler;

using TaskId = std::uint64_t;

struct TaskRecord {
  TaskId id = 0;
  Component* owner = nullptr;
  TaskScheduler* scheduler = nullptr;
  Task root;
  std::coroutine_handle<> leaf;  // the innermost coroutine that is waiting
  Wait wait;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

// Runs the tasks of every component of a world. Single-threaded.
// Tasks due in one step resume in the order they were started. A step costs
// what is due: timed waits are kept by due time, and only the tasks waiting for
// a frame or a condition are looked at every frame.
class TaskScheduler {
 public:
  explicit TaskScheduler(const FrameTime& time) : time_(time) {}
  ~TaskScheduler();

  TaskId Start(Component* owner, Task task);
  void Stop(TaskId id);
  void StopAll(const Component* owner);
  void StopEverything();
  bool IsRunning(TaskId id) const;
  std::size_t Count() const;

  // Frame steps: resume tasks whose wait is over, and tasks waiting for the
  // end of the frame.
  void ResumeDue();
  void ResumeEndOfFrame();

  const FrameTime& time() const { return time_; }

 private:
  using Waits = std::set<std::pair<double, TaskId>>;  // (until, id)

  void Resume(TaskRecord& record);
  bool Due(const TaskRecord& record) const;
  // Files a suspended task under what it waits for.
  void File(TaskRecord& record);
  void Finish(TaskRecord& record);
  void RequestStop(TaskRecord& record);
  TaskRecord* Waiting(TaskId id) const;
  void ResumeInStartOrder(std::vector<TaskId> ids, bool endOfFrame);
  void TakeDue(Waits& waits, double now, std::vector<TaskId>& ids);
  void Sweep();

  const FrameTime& time_;
  std::vector<std::unique_ptr<TaskRecord>> records_;  // in start order
  std::unordered_map<TaskId, TaskRecord*> byId_;
  std::unordered_map<const Component*, std::vector<TaskRecord*>> byOwner_;
  Waits scaledWaits_;
  Waits realWaits_;
  // These two may hold ids of tasks stopped since; the steps skip them.
  std::vector<TaskId> frameWaits_;  // next frame and conditions
  std::vector<TaskId> endOfFrameWaits_;
  TaskId nextId_ = 1;
  int depth_ = 0;  // resumes in progress; sweeping waits for zero
  bool finishedSinceSweep_ = false;
};

}  // namespace orvella
