#pragma once
#include <utility>

#include "platform/engine/device_backend.h"

namespace orvella {

// The phone of the tests and the scenario runner: a fixed identity, a
// portrait 1080x1920 screen, a network on Wi-Fi and a location service that
// runs as soon as it starts. Tests and the runner play the phone's part
// through the Set* calls and ReleaseKey; addresses opened and quitting do
// nothing here beyond what Device journals.
class SimulatedDevice final : public DeviceBackend {
 public:
  DeviceIdentity identity() const override { return identity_; }
  Reachability reachability() const override { return reachability_; }

  bool locationEnabledByUser() const override { return locationEnabledByUser_; }
  LocationStatus locationStatus() const override { return locationStatus_; }
  std::optional<LocationFix> lastFix() const override { return lastFix_; }
  void StartLocation() override;
  void StopLocation() override { locationStatus_ = LocationStatus::Stopped; }

  Vec3 acceleration() const override { return acceleration_; }

  ScreenSize screenSize() const override { return screenSize_; }
  ScreenOrientation orientation() const override { return orientation_; }
  void SetOrientation(ScreenOrientation o) override { orientation_ = o; }
  Autorotation autorotation() const override { return autorotation_; }
  void SetAutorotation(Autorotation allowed) override { autorotation_ = allowed; }

  void OpenAddress(const std::string&) override {}
  void Quit() override {}

  void SetKeyHandler(std::function<void(Key)> handler) override { keyHandler_ = std::move(handler); }

  // The phone's part.
  void SetIdentity(DeviceIdentity identity) { identity_ = std::move(identity); }
  void SetReachability(Reachability reachability) { reachability_ = reachability; }
  void SetLocationEnabledByUser(bool enabled) { locationEnabledByUser_ = enabled; }
  void SetLastFix(std::optional<LocationFix> fix) { lastFix_ = fix; }
  void SetAcceleration(Vec3 acceleration) { acceleration_ = acceleration; }
  void SetScreenSize(ScreenSize size) { screenSize_ = size; }
  // The user lets go of a key: the handler hears it at once.
  void ReleaseKey(Key key);

 private:
  DeviceIdentity identity_{"sim-device-0001", "Android OS 13 / API-33", "Simulated Phone", "Orvella Sim", "Handheld"};
  Reachability reachability_ = Reachability::LocalNetwork;
  bool locationEnabledByUser_ = true;
  LocationStatus locationStatus_ = LocationStatus::Stopped;
  std::optional<LocationFix> lastFix_;
  Vec3 acceleration_{0, 0, -1};
  ScreenSize screenSize_{1080, 1920};
  ScreenOrientation orientation_ = ScreenOrientation::Portrait;
  Autorotation autorotation_;
  std::function<void(Key)> keyHandler_;
};

}  // namespace orvella
