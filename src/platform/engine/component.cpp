/*
 * Keeps a component's enabled flag in step with its hooks, and passes timed calls and tasks to the
 * world's schedulers. The component hands itself over as the owner, which is how its calls and
 * tasks are found again to be cancelled or stopped.
 */
#include "platform/engine/component.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace orvella {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation or under an inactive object only the flag changes, and no hook runs.
  if (destroyed_ || !created_ || !object_->activeInTree()) return;
  if (enabled && !live_) {
    // Set before the hook, so a hook that calls SetEnabled again sees the new state.
    live_ = true;
    OnEnabled();
  } else if (!enabled && live_) {
    live_ = false;
    OnDisabled();
  }
}

bool Component::activeAndEnabled() const { return live_ && !destroyed_; }

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
Log& Component::log() const { return world().log(); }

void Component::CallLater(const std::string& name, double delay, std::function<void()> call) {
  world().timers().Once(this, name, delay, std::move(call));
}

void Component::CallRepeating(const std::string& name, double delay, double period, std::function<void()> call) {
  world().timers().Repeating(this, name, delay, period, std::move(call));
}

void Component::CancelCalls() { world().timers().CancelAll(this); }
void Component::CancelCalls(const std::string& name) { world().timers().Cancel(this, name); }
bool Component::HasPendingCall() const { return world().timers().IsPending(this); }
bool Component::HasPendingCall(const std::string& name) const { return world().timers().IsPending(this, name); }

// Only destruction and the object's active state matter here: a disabled component on an active
// object can still start tasks.
TaskId Component::StartTask(Task task) {
  // A component that is gone or asleep runs no tasks.
  if (destroyed_ || !object_->activeInTree()) return 0;
  return world().tasks().Start(this, std::move(task));
}

void Component::StopTask(TaskId id) { world().tasks().Stop(id); }
void Component::StopAllTasks() { world().tasks().StopAll(this); }

}  // namespace orvella
