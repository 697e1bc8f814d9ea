#pragma once
#include <memory>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/listener_list.h"
#include "platform/engine/math.h"

namespace orvella {

class DeviceTracking;
class GroundPlaneBackend;

// Whether the phone knows where it is: after its positional tracker
// started, until it stops.
enum class DevicePoseStatus { NotTracking, Tracked };

// One device tracker of the ground-plane kit, started and stopped by the
// app. Journal "ar": "NAME tracker start", "NAME tracker stop" and
// "NAME tracker reset" for each call that does something.
class DeviceTracker {
 public:
  DeviceTracker(const DeviceTracker&) = delete;
  DeviceTracker& operator=(const DeviceTracker&) = delete;

  bool IsActive() const { return active_; }
  void Start();
  void Stop();
  // Forgets what it has learnt of the surroundings; it keeps running.
  void Reset();

 private:
  friend class DeviceTracking;
  DeviceTracker(DeviceTracking& owner, const char* name) : owner_(owner), name_(name) {}
  void Record(const char* what) const;

  DeviceTracking& owner_;
  const char* name_;
  bool active_ = false;
};

// The phone's motion tracking in a ground-plane scene, on its AR camera: the
// device trackers the phone offers (the world's TrackingBackend tells which)
// and the tracking engine's notifications. The engine starts with the scene:
// "started" is heard in the scene's first frame, after every component's
// Start; "paused" when the app is paused or resumed; "tracker started" when
// the positional tracker starts; "pose status" when it starts or stops.
// Surfaces are found only while the terrain tracker runs. Main thread.
class DeviceTracking : public Component {
 public:
  DeviceTracking();
  ~DeviceTracking() override;

  // None when the phone has no such tracker.
  DeviceTracker* positionalTracker() { return positional_.get(); }
  DeviceTracker* terrainTracker() { return terrain_.get(); }

  ListenerList<>& started() { return started_; }
  ListenerList<bool>& paused() { return paused_; }
  ListenerList<>& trackerStarted() { return trackerStarted_; }
  ListenerList<DevicePoseStatus>& poseStatusChanged() { return poseStatusChanged_; }

  // Where a ray meets a detected surface, while the terrain tracker runs.
  std::optional<Vec3> HitSurface(Vec3 origin, Vec3 direction) const;

  void OnCreated() override;
  void Update() override;
  void OnPauseChanged(bool paused) override;

 private:
  friend class DeviceTracker;
  void Changed(const DeviceTracker& tracker);

  GroundPlaneBackend* backend_ = nullptr;
  std::unique_ptr<DeviceTracker> positional_;
  std::unique_ptr<DeviceTracker> terrain_;
  bool engineStarted_ = false;
  ListenerList<> started_;
  ListenerList<bool> paused_;
  ListenerList<> trackerStarted_;
  ListenerList<DevicePoseStatus> poseStatusChanged_;
};

}  // namespace orvella
