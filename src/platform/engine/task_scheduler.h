#pragma once
#include <cstdint>
#include <memory>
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
  void Resume(TaskRecord& record);
  bool Due(const TaskRecord& record) const;
  void Finish(TaskRecord& record);
  void Sweep();

  const FrameTime& time_;
  std::vector<std::unique_ptr<TaskRecord>> records_;
  TaskId nextId_ = 1;
  int depth_ = 0;  // resumes in progress; sweeping waits for zero
};

}  // namespace orvella
