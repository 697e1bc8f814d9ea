#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/device_types.h"
#include "platform/engine/math.h"

namespace orvella {

// What Device needs of a phone: what it is, what it senses, and what it does
// when told. Every call is made on the main thread and returns at once; a
// backend whose platform reports on other threads keeps the latest values
// itself and hands key releases over on the main thread. Journals nothing
// (Device does) and never throws: a sensor it lacks reads as its default.
class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;

  virtual DeviceIdentity identity() const = 0;
  virtual Reachability reachability() const = 0;

  // Location service. Starting it while the user has it turned off leaves the
  // status Failed; otherwise it is Initializing or Running until stopped.
  virtual bool locationEnabledByUser() const = 0;
  virtual LocationStatus locationStatus() const = 0;
  virtual std::optional<LocationFix> lastFix() const = 0;
  virtual void StartLocation() = 0;
  virtual void StopLocation() = 0;

  virtual Vec3 acceleration() const = 0;  // in g

  virtual ScreenSize screenSize() const = 0;
  virtual ScreenOrientation orientation() const = 0;
  virtual void SetOrientation(ScreenOrientation o) = 0;
  virtual Autorotation autorotation() const = 0;
  virtual void SetAutorotation(Autorotation allowed) = 0;

  virtual void OpenAddress(const std::string& address) = 0;  // browser or dialler ("tel://")
  virtual void Quit() = 0;

  // Key releases go to `handler`, on the main thread and in order, until it
  // is replaced; an empty handler stops them.
  virtual void SetKeyHandler(std::function<void(Key)> handler) = 0;
};

}  // namespace orvella
