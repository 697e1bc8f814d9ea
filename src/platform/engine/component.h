#pragma once
#include <functional>
#include <string>

#include "platform/engine/task.h"
#include "platform/engine/task_scheduler.h"

namespace orvella {

class GameObject;
class Transform;
class World;
class Log;

// A behaviour attached to an object. The world calls the hooks in frame order:
// Awake and OnEnable when it comes to life, Start before its first Update,
// then Update and LateUpdate every frame while it is enabled and its object is
// active, OnDisable and OnDestroy at the end.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  Log& log() const;

  // Timed calls by name (scaled time).
  void Invoke(const std::string& name, double delay, std::function<void()> call);
  void InvokeRepeating(const std::string& name, double delay, double period, std::function<void()> call);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

  // Tasks owned by this component; they end with it.
  TaskId StartTask(Task task);
  void StopTask(TaskId id);
  void StopAllTasks();

  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;      // Awake has run
  bool live_ = false;       // OnEnable has run and OnDisable has not
  bool started_ = false;
  bool destroyed_ = false;  // destruction requested or done
};

}  // namespace orvella
