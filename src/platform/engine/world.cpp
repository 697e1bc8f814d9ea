/*
 * Runs an app one frame at a time. Frame reads the clock, updates the shared time_ that tasks and
 * timed calls also look at, then runs hooks, components, tasks and timed calls in a fixed order.
 * LoadScene only notes a name in pendingScene_; the swap comes as the frame's last step, after the
 * old scene's updates and destroys are done. LoadSceneNow makes the same swap at once.
 */
#include "platform/engine/world.h"

namespace orvella {
namespace {

// Runs inside the initializer list, because device_ dereferences the backend before the
// constructor body could test it.
std::unique_ptr<DeviceBackend> Present(std::unique_ptr<DeviceBackend> backend) {
  if (!backend) throw std::invalid_argument("a world needs a device backend");
  return backend;
}

}  // namespace

World::World(std::unique_ptr<Clock> clock, std::filesystem::path storageFolder,
             std::unique_ptr<DeviceBackend> deviceBackend)
    : clock_(std::move(clock)),
      virtualClock_(dynamic_cast<VirtualClock*>(clock_.get())),
      lastClock_(clock_->Now()),
      log_(journal_),
      storage_(std::move(storageFolder)),
      deviceBackend_(Present(std::move(deviceBackend))),
      device_(journal_, *deviceBackend_),
      tasks_(time_),
      timers_(time_) {
  journal_.SetTimeSource([this] { return time_.unscaledTime; });
  prefs_ = std::make_unique<Preferences>(storage_.root() / "preferences.json", journal_, log_);
  SetService<DeviceBackend>(deviceBackend_.get());
}

World::~World() {
  // The scene goes first, so its components end while the scheduler, timers and journal still
  // exist.
  scene_.reset();
  tasks_.StopEverything();
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    log_.Write("scene not registered: " + name);
    return;
  }
  // A later request in the same frame replaces this one, so only the last scene named is built.
  pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
  LoadScene(name);
  ApplySceneLoad();
}

void World::ApplySceneLoad() {
  if (!pendingScene_) return;
  std::string name = std::move(*pendingScene_);
  // Cleared before the builder runs, so a LoadScene made by the builder stays pending for the next
  // swap instead of being lost.
  pendingScene_.reset();
  scene_.reset();  // ends every component of the old scene, tasks and timed calls included
  journal_.Record(channel::kScene, "load " + name);
  scene_ = std::make_unique<Scene>(*this, name);
  builders_.at(name)(*scene_);
  scene_->FinishBuilding();
}

void World::UnloadScene() {
  pendingScene_.reset();
  scene_.reset();
}

void World::AddFrameHook(FramePhase phase, std::function<void()> hook) { hooks_[phase].push_back(std::move(hook)); }

void World::Step(double seconds) {
  if (!virtualClock_) throw std::logic_error("Step needs a virtual clock");
  virtualClock_->Advance(seconds);
  Frame();
}

void World::Frame() {
  double now = clock_->Now();
  double raw = now - lastClock_;
  lastClock_ = now;
  time_.frameCount++;
  time_.unscaledFrameDelta = raw;
  // With a raw step of 0.02 and a time scale of 0.5, time moves by 0.01 and unscaledTime by 0.02.
  time_.frameDelta = raw * time_.timeScale;
  time_.unscaledTime += raw;
  time_.time += time_.frameDelta;
  time_.clockSeconds = now;

  auto runHooks = [this](FramePhase phase) {
    auto it = hooks_.find(phase);
    if (it == hooks_.end()) return;
    for (std::size_t i = 0; i < it->second.size(); ++i) it->second[i]();
  };

  runHooks(FramePhase::Events);
  if (scene_) {
    scene_->RunStarts();
    scene_->RunUpdates();
  }
  tasks_.ResumeDue();
  runHooks(FramePhase::Tweens);
  timers_.RunDue();
  // Tested again because a hook or timed call since the updates may have unloaded the scene.
  if (scene_) scene_->RunLateUpdates();
  runHooks(FramePhase::Render);
  tasks_.ResumeEndOfFrame();
  if (scene_) scene_->ApplyDestroys();
  device_.ClearKeys();
  ApplySceneLoad();
}

void World::SetFocus(bool hasFocus) {
  if (scene_) scene_->BroadcastFocus(hasFocus);
}

void World::SetPaused(bool paused) {
  if (scene_) scene_->BroadcastPause(paused);
}

}  // namespace orvella
