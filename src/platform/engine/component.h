#pragma once
#include <functional>
#include <string>

#include "platform/engine/task.h"
#include "platform/engine/task_scheduler.h"

namespace orvella {

class SceneObject;
class Transform;
class World;
class Log;

// A behaviour attached to an object. The world calls the hooks in frame order:
// OnCreated and OnEnabled when it comes to life, Start before its first Update,
// then Update and LateUpdate every frame while it is enabled and its object is
// active, OnDisabled and OnDestroyed at the end.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnFocusChanged(bool /*hasFocus*/) {}
  virtual void OnPauseChanged(bool /*paused*/) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool activeAndEnabled() const;

  SceneObject& sceneObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  Log& log() const;

  // Timed calls by name (scaled time).
  void CallLater(const std::string& name, double delay, std::function<void()> call);
  void CallRepeating(const std::string& name, double delay, double period, std::function<void()> call);
  void CancelCalls();
  void CancelCalls(const std::string& name);
  bool HasPendingCall() const;
  bool HasPendingCall(const std::string& name) const;

  // Tasks owned by this component; they end with it.
  TaskId StartTask(Task task);
  void StopTask(TaskId id);
  void StopAllTasks();

  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class SceneObject;
  friend class Scene;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;      // OnCreated has run
  bool live_ = false;       // OnEnabled has run and OnDisabled has not
  bool started_ = false;
  bool destroyed_ = false;  // destruction requested or done
};

}  // namespace orvella
