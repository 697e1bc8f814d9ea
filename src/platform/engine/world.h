#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/device.h"
#include "platform/engine/device_backend.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/journal.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/private_storage.h"
#include "platform/engine/scene.h"
#include "platform/engine/task_scheduler.h"
#include "platform/engine/timed_calls.h"

namespace orvella {

// Points in a frame where platform layers hook their own work.
enum class FramePhase {
  Events,  // start of the frame: finished web requests and other main-thread events
  Tweens,  // after tasks resumed: UI animation
  Render,  // after LateUpdate, before end-of-frame waits: the drawn frame
};

using SceneBuilder = std::function<void(Scene&)>;

// One running app: its clock, scenes, services and class-wide state. Every
// frame runs on the thread that calls Step or Frame.
class World {
 public:
  // A virtual clock moves only when Step is given a frame length. The device
  // backend is the phone under device() and the world's DeviceBackend
  // service; a missing one throws std::invalid_argument.
  World(std::unique_ptr<Clock> clock, std::filesystem::path storageFolder,
        std::unique_ptr<DeviceBackend> deviceBackend);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  const FrameTime& time() const { return time_; }
  void SetTimeScale(double scale) { time_.timeScale = scale; }

  Journal& journal() { return journal_; }
  Log& log() { return log_; }
  PrivateStorage& storage() { return storage_; }
  Preferences& prefs() { return *prefs_; }
  Device& device() { return device_; }
  TaskScheduler& tasks() { return tasks_; }
  TimedCalls& timers() { return timers_; }

  // Scenes by name. LoadScene takes effect at the end of the frame.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
  void LoadScene(const std::string& name);
  void LoadSceneNow(const std::string& name);
  Scene* scene() const { return scene_.get(); }
  // Ends the current scene without loading another (when the app shuts down).
  void UnloadScene();

  // One frame. With a virtual clock the frame is `seconds` long.
  void Step(double seconds);
  // One frame on whatever the clock says.
  void Frame();

  void SetFocus(bool hasFocus);
  void SetPaused(bool paused);

  void AddFrameHook(FramePhase phase, std::function<void()> hook);

  // Services of the layers above the engine (HTTP client, tracking, web views,
  // the backends...), installed by whoever builds the world. A component
  // reaches one by a single Require; a missing service is a set-up bug and
  // throws std::logic_error naming it. The world's own parts (clock, journal,
  // log, storage, preferences, device) are its accessors above.
  template <class T>
  void SetService(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T& Require() const {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end() || !it->second)
      throw std::logic_error(std::string("service missing: ") + typeid(T).name());
    return *static_cast<T*>(it->second);
  }

  // State shared by every instance of a class within this app.
  template <class T>
  T& ClassState() {
    auto& slot = classState_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(slot.get());
  }

 private:
  void ApplySceneLoad();

  std::unique_ptr<Clock> clock_;
  VirtualClock* virtualClock_ = nullptr;
  double lastClock_ = 0;
  FrameTime time_;
  Journal journal_;
  Log log_;
  PrivateStorage storage_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<DeviceBackend> deviceBackend_;
  Device device_;
  TaskScheduler tasks_;
  TimedCalls timers_;
  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> pendingScene_;
  std::map<FramePhase, std::vector<std::function<void()>>> hooks_;
  std::unordered_map<std::type_index, void*> services_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> classState_;
};

}  // namespace orvella
