/*
 * Starts tasks, files them by what they wait for and resumes them when that is over. Resume runs a
 * task to its next wait, then either finishes it or has File put its id in a set ordered by due
 * time or in a list for a frame step. Tasks can start and stop others while they run, so finished
 * records stay in place until Sweep finds no resume in progress.
 */
#include "platform/engine/task_scheduler.h"

#include <algorithm>

namespace orvella {

namespace {
// Frame times are sums of float steps; a wait due "now" must not slip a frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

TaskScheduler::~TaskScheduler() { StopEverything(); }

// Returns 0 when nothing is left to stop: an empty task, or one that ended in its first run. Real
// ids begin at 1.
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
  byId_.emplace(r.id, &r);
  byOwner_[owner].push_back(&r);
  // An error raised before the first wait reaches the caller of Start, and the finished record is
  // left to Sweep.
  Resume(r);  // runs up to its first wait before the caller goes on
  if (!r.finished) return r.id;
  // A task that ended at once goes with its record, without sweeping the others.
  if (depth_ == 0 && records_.back().get() == &r) {
    // The newest record is also the last in its owner's list, so pop_back removes the right entry.
    byId_.erase(r.id);
    auto& ofOwner = byOwner_[owner];
    ofOwner.pop_back();
    if (ofOwner.empty()) byOwner_.erase(owner);
    records_.pop_back();
  }
  return 0;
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
    // Copied out because Finish destroys the promise that holds it.
    auto error = promise.error;
    Finish(record);
    if (error) std::rethrow_exception(error);
    return;
  }
  File(record);
}

void TaskScheduler::File(TaskRecord& r) {
  switch (r.wait.kind) {
    case WaitKind::Seconds: scaledWaits_.emplace(r.wait.until, r.id); break;
    case WaitKind::RealSeconds: realWaits_.emplace(r.wait.until, r.id); break;
    case WaitKind::NextFrame:
    case WaitKind::Until: frameWaits_.push_back(r.id); break;
    case WaitKind::EndOfFrame: endOfFrameWaits_.push_back(r.id); break;
    case WaitKind::None: break;
  }
}

void TaskScheduler::Finish(TaskRecord& record) {
  if (record.finished) return;
  // Timed waits are erased by their exact key, so this must come before the wait is reset.
  if (record.wait.kind == WaitKind::Seconds) scaledWaits_.erase({record.wait.until, record.id});
  if (record.wait.kind == WaitKind::RealSeconds) realWaits_.erase({record.wait.until, record.id});
  // Set before the frame is destroyed, so a stop requested by the destructor of one of its locals
  // returns early.
  record.finished = true;
  finishedSinceSweep_ = true;
  record.wait = Wait{};
  // Destroying the root frame destroys any inner task it was awaiting.
  Task dead = std::move(record.root);
}

// A coroutine cannot be destroyed while it is executing, so a task that stops itself is only
// marked, and Resume finishes it once control is back.
void TaskScheduler::RequestStop(TaskRecord& record) {
  if (record.finished) return;
  if (record.running)
    record.stopRequested = true;  // it ends at its next wait
  else
    Finish(record);
}

// Gives null for ids that are swept, finished or still running further up the call stack.
TaskRecord* TaskScheduler::Waiting(TaskId id) const {
  auto it = byId_.find(id);
  if (it == byId_.end() || it->second->finished || it->second->running) return nullptr;
  return it->second;
}

bool TaskScheduler::Due(const TaskRecord& r) const {
  switch (r.wait.kind) {
    // The slack lets a wait until 2.0 end at 1.9999995 rather than a frame later.
    case WaitKind::Seconds: return time_.time + kTimeSlack >= r.wait.until;
    case WaitKind::RealSeconds: return time_.unscaledTime + kTimeSlack >= r.wait.until;
    case WaitKind::NextFrame: return time_.frameCount > r.wait.frame;
    // The frame is compared first, so the condition is not called in the frame where the wait
    // began.
    case WaitKind::Until: return time_.frameCount > r.wait.frame && r.wait.condition && r.wait.condition();
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
  }
  return false;
}

void TaskScheduler::TakeDue(Waits& waits, double now, std::vector<TaskId>& ids) {
  // The set is sorted by due time, so the first entry that is not due ends the search.
  while (!waits.empty() && waits.begin()->first <= now + kTimeSlack) {
    ids.push_back(waits.begin()->second);
    waits.erase(waits.begin());
  }
}

void TaskScheduler::ResumeDue() {
  // Tasks started or re-filed during this step are not in the list: they
  // already ran up to their wait in this frame.
  std::vector<TaskId> ids;
  TakeDue(scaledWaits_, time_.time, ids);
  TakeDue(realWaits_, time_.unscaledTime, ids);
  ids.insert(ids.end(), frameWaits_.begin(), frameWaits_.end());
  frameWaits_.clear();
  ResumeInStartOrder(std::move(ids), false);
}

void TaskScheduler::ResumeEndOfFrame() {
  std::vector<TaskId> ids;
  // Swapped out, so a task that waits for the end of the frame again lands in the emptied list and
  // resumes in a later step.
  ids.swap(endOfFrameWaits_);
  ResumeInStartOrder(std::move(ids), true);
}

void TaskScheduler::ResumeInStartOrder(std::vector<TaskId> ids, bool endOfFrame) {
  std::sort(ids.begin(), ids.end());  // ids grow with every start
  std::size_t next = 0;
  // A task's error leaves the frame; the tasks not reached yet keep waiting.
  struct Unreached {
    TaskScheduler& scheduler;
    const std::vector<TaskId>& ids;
    std::size_t& next;
    // Runs on a normal exit too, when no ids are left to file and just the sweep remains.
    ~Unreached() {
      for (; next < ids.size(); ++next)
        if (TaskRecord* r = scheduler.Waiting(ids[next])) scheduler.File(*r);
      scheduler.Sweep();
    }
  } unreached{*this, ids, next};
  while (next < ids.size()) {
    // The index moves on before the task resumes, so after an error the refiling begins with the
    // task behind the failed one.
    TaskRecord* r = Waiting(ids[next++]);
    if (!r) continue;
    // Frame and condition waits arrive here untested; those not ready are filed again for the next
    // step.
    const bool ready = endOfFrame ? r->wait.kind == WaitKind::EndOfFrame : Due(*r);
    if (ready)
      Resume(*r);
    else
      File(*r);
  }
}

void TaskScheduler::Stop(TaskId id) {
  if (auto it = byId_.find(id); it != byId_.end()) RequestStop(*it->second);
}

void TaskScheduler::StopAll(const Component* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  // By index: ending a task destroys its frame, whose locals may start others.
  auto& ofOwner = it->second;
  for (std::size_t i = 0; i < ofOwner.size(); ++i) RequestStop(*ofOwner[i]);
}

void TaskScheduler::StopEverything() {
  for (std::size_t i = 0; i < records_.size(); ++i) RequestStop(*records_[i]);
  Sweep();
}

bool TaskScheduler::IsRunning(TaskId id) const {
  auto it = byId_.find(id);
  // A task asked to stop no longer counts as running, though Count includes it until it has
  // finished.
  return it != byId_.end() && !it->second->finished && !it->second->stopRequested;
}

std::size_t TaskScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                [](const auto& r) { return !r->finished; }));
}

void TaskScheduler::Sweep() {
  // A Resume in progress holds a reference to its record, so none may be freed before the
  // outermost one returns.
  if (depth_ > 0 || !finishedSinceSweep_) return;
  finishedSinceSweep_ = false;
  std::vector<const Component*> owners;
  for (const auto& r : records_) {
    if (!r->finished) continue;
    byId_.erase(r->id);
    owners.push_back(r->owner);
  }
  std::sort(owners.begin(), owners.end());
  owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
  // Owners serve purely as keys here, so the component may already be gone. Both maps drop their
  // pointers before the records are freed below.
  for (const Component* owner : owners) {
    auto it = byOwner_.find(owner);
    std::erase_if(it->second, [](const TaskRecord* r) { return r->finished; });
    if (it->second.empty()) byOwner_.erase(it);
  }
  std::erase_if(records_, [](const auto& r) { return r->finished; });
}

}  // namespace orvella
