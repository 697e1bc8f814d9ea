#include "platform/engine/task_scheduler.h"

#include <algorithm>

namespace orvella {

namespace {
// Frame times are sums of float steps; a wait due "now" must not slip a frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

TaskScheduler::~TaskScheduler() { StopEverything(); }

TaskId TaskScheduler::Start(Component* owner, Task task) {
  if (!task.valid()) return 0;
  auto record = std::make_unique<TaskRecord>();
  record->id = nextId_++;
  record->owner = owner;
  record->scheduler = this;
  record->root = std::move(task);
  record->root.handle().promise().record = record.get();
  record->leaf = record->root.handle();
  TaskRecord& r = *record;
  records_.push_back(std::move(record));
  Resume(r);  // runs up to its first wait before the caller goes on
  // A task that ended at once is swept away with its record.
  const TaskId id = r.finished ? 0 : r.id;
  Sweep();
  return id;
}

void TaskScheduler::Resume(TaskRecord& record) {
  record.running = true;
  record.wait = Wait{};
  ++depth_;
  record.leaf.resume();
  --depth_;
  record.running = false;
  auto& promise = record.root.handle().promise();
  if (record.root.done() || record.stopRequested) {
    auto error = promise.error;
    Finish(record);
    if (error) std::rethrow_exception(error);
  }
}

void TaskScheduler::Finish(TaskRecord& record) {
  if (record.finished) return;
  record.finished = true;
  record.wait = Wait{};
  // Destroying the root frame destroys any inner task it was awaiting.
  Task dead = std::move(record.root);
}

bool TaskScheduler::Due(const TaskRecord& r) const {
  if (r.finished || r.running) return false;
  switch (r.wait.kind) {
    case WaitKind::Seconds: return time_.time + kTimeSlack >= r.wait.until;
    case WaitKind::RealSeconds: return time_.unscaledTime + kTimeSlack >= r.wait.until;
    case WaitKind::NextFrame: return time_.frameCount > r.wait.frame;
    case WaitKind::Until: return time_.frameCount > r.wait.frame && r.wait.condition && r.wait.condition();
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
  }
  return false;
}

void TaskScheduler::ResumeDue() {
  // Tasks started during this step already ran to their first wait.
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count && i < records_.size(); ++i) {
    TaskRecord& r = *records_[i];
    if (Due(r)) Resume(r);
  }
  Sweep();
}

void TaskScheduler::ResumeEndOfFrame() {
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count && i < records_.size(); ++i) {
    TaskRecord& r = *records_[i];
    if (!r.finished && !r.running && r.wait.kind == WaitKind::EndOfFrame) Resume(r);
  }
  Sweep();
}

void TaskScheduler::Stop(TaskId id) {
  for (auto& r : records_) {
    if (r->id != id || r->finished) continue;
    if (r->running)
      r->stopRequested = true;  // it ends at its next wait
    else
      Finish(*r);
  }
  Sweep();
}

void TaskScheduler::StopAll(const Component* owner) {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    auto& r = *records_[i];
    if (r.owner != owner || r.finished) continue;
    if (r.running)
      r.stopRequested = true;
    else
      Finish(r);
  }
  Sweep();
}

void TaskScheduler::StopEverything() {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    auto& r = *records_[i];
    if (r.running)
      r.stopRequested = true;
    else
      Finish(r);
  }
  Sweep();
}

bool TaskScheduler::IsRunning(TaskId id) const {
  return std::any_of(records_.begin(), records_.end(),
                     [id](const auto& r) { return r->id == id && !r->finished && !r->stopRequested; });
}

std::size_t TaskScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                [](const auto& r) { return !r->finished; }));
}

void TaskScheduler::Sweep() {
  if (depth_ > 0) return;
  records_.erase(std::remove_if(records_.begin(), records_.end(), [](const auto& r) { return r->finished; }),
                 records_.end());
}

}  // namespace orvella
