/*
 * Makes a tracker for each kind the backend offers and turns their switches into notifications. A
 * tracker's Start and Stop go back to the owner through Changed, which tells listeners about the
 * positional one only. The terrain tracker's switch instead decides whether HitSurface asks the
 * backend.
 */
#include "platform/ar/device_tracking.h"

#include <string>

#include "platform/ar/ground_plane_backend.h"
#include "platform/ar/tracking_backend.h"
#include "platform/engine/world.h"

namespace orvella {

void DeviceTracker::Record(const char* what) const {
  owner_.world().journal().Record(channel::kAr, std::string(name_) + " tracker " + what);
}

void DeviceTracker::Start() {
  // A repeated start neither journals nor notifies again.
  if (active_) return;
  active_ = true;
  Record("start");
  owner_.Changed(*this);
}

void DeviceTracker::Stop() {
  if (!active_) return;
  active_ = false;
  Record("stop");
  owner_.Changed(*this);
}

void DeviceTracker::Reset() { Record("reset"); }

DeviceTracking::DeviceTracking() = default;
DeviceTracking::~DeviceTracking() = default;

void DeviceTracking::OnCreated() {
  backend_ = world().Require<TrackingBackend>().groundPlane();
  if (backend_ && backend_->hasPositionalTracker())
    positional_.reset(new DeviceTracker(*this, "positional"));
  if (backend_ && backend_->hasTerrainTracker()) terrain_.reset(new DeviceTracker(*this, "terrain"));
}

void DeviceTracking::Update() {
  if (engineStarted_) return;
  engineStarted_ = true;
  started_.Notify();
}

void DeviceTracking::OnPauseChanged(bool paused) { paused_.Notify(paused); }

std::optional<Vec3> DeviceTracking::HitSurface(Vec3 origin, Vec3 direction) const {
  // A terrain tracker exists only if OnCreated found a backend, so this check also guards the
  // pointer used below.
  if (!terrain_ || !terrain_->IsActive()) return std::nullopt;
  return backend_->HitSurface(origin, direction);
}

void DeviceTracking::Changed(const DeviceTracker& tracker) {
  if (&tracker != positional_.get()) return;
  // On a start the trackerStarted listeners hear before the pose status ones; a stop reaches only
  // the latter.
  if (tracker.IsActive()) trackerStarted_.Notify();
  poseStatusChanged_.Notify(tracker.IsActive() ? DevicePoseStatus::Tracked : DevicePoseStatus::NotTracking);
}

}  // namespace orvella
