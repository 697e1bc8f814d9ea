/*
 * Links task coroutines to the scheduler. Each wait stores its terms in the task's record and
 * suspends, and the scheduler later resumes the coroutine noted there as leaf. Nested tasks share
 * the record of the outermost one, so the scheduler sees a single task.
 */
#include "platform/engine/task.h"

#include "platform/engine/task_scheduler.h"

namespace orvella {

// An inner task passes control straight to the one awaiting it; a root has no continuation and
// returns to whoever resumed it.
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
  // Set before the inner task runs, because its first wait writes to the record.
  handle_.promise().record = parent.promise().record;
  handle_.promise().continuation = parent;
  return handle_;
}

void Task::await_resume() const {
  // An inner task's error surfaces at the co_await of the outer one.
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace detail {

void Suspend(Task::Handle h, Wait wait) {
  TaskRecord* record = h.promise().record;
  // Replaces the zero that the awaitables pass as frame.
  wait.frame = record->scheduler->time().frameCount;
  record->wait = std::move(wait);
  record->leaf = h;
}

double ScaledNow(Task::Handle h) { return h.promise().record->scheduler->time().time; }
double RealNow(Task::Handle h) { return h.promise().record->scheduler->time().unscaledTime; }

}  // namespace detail

void WaitSeconds::await_suspend(Task::Handle h) const {
  // At scaled time 10, a wait of 1.5 is due at 11.5.
  detail::Suspend(h, Wait{WaitKind::Seconds, detail::ScaledNow(h) + seconds, {}, 0});
}

void WaitRealSeconds::await_suspend(Task::Handle h) const {
  detail::Suspend(h, Wait{WaitKind::RealSeconds, detail::RealNow(h) + seconds, {}, 0});
}

void NextFrame::await_suspend(Task::Handle h) const { detail::Suspend(h, Wait{WaitKind::NextFrame, 0, {}, 0}); }

void EndOfFrame::await_suspend(Task::Handle h) const { detail::Suspend(h, Wait{WaitKind::EndOfFrame, 0, {}, 0}); }

void WaitUntilTrue::await_suspend(Task::Handle h) {
  detail::Suspend(h, Wait{WaitKind::Until, 0, std::move(condition), 0});
}

}  // namespace orvella
