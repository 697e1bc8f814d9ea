#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace orvella {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (destroyed_ || !awake_ || !object_->activeInHierarchy()) return;
  if (enabled && !live_) {
    live_ = true;
    OnEnable();
  } else if (!enabled && live_) {
    live_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const { return live_ && !destroyed_; }

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
Log& Component::log() const { return world().log(); }

void Component::Invoke(const std::string& name, double delay, std::function<void()> call) {
  world().timers().Once(this, name, delay, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, double delay, double period, std::function<void()> call) {
  world().timers().Repeating(this, name, delay, period, std::move(call));
}

void Component::CancelInvoke() { world().timers().CancelAll(this); }
void Component::CancelInvoke(const std::string& name) { world().timers().Cancel(this, name); }
bool Component::IsInvoking() const { return world().timers().IsPending(this); }
bool Component::IsInvoking(const std::string& name) const { return world().timers().IsPending(this, name); }

TaskId Component::StartTask(Task task) {
  // A component that is gone or asleep runs no tasks.
  if (destroyed_ || !object_->activeInHierarchy()) return 0;
  return world().tasks().Start(this, std::move(task));
}

void Component::StopTask(TaskId id) { world().tasks().Stop(id); }
void Component::StopAllTasks() { world().tasks().StopAll(this); }

}  // namespace orvella
