#pragma once
#include <optional>
#include <string>

#include "platform/engine/device_backend.h"
#include "platform/engine/device_types.h"
#include "platform/engine/journal.h"
#include "platform/engine/math.h"

namespace orvella {

// The phone as the Parts see it, over the backend it is given (which must
// outlive it). Reads go to the backend as they are made, so a change of
// network or screen shows at the next read. The effects go to the journal:
// "video" for turning the screen and its auto-rotation, "open" for an
// address, "app": "quit" for quitting. Main thread only.
class Device {
 public:
  Device(Journal& journal, DeviceBackend& backend);
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device();

  DeviceIdentity identity() const { return backend_.identity(); }
  Reachability reachability() const { return backend_.reachability(); }

  // Location service.
  bool locationEnabledByUser() const { return backend_.locationEnabledByUser(); }
  LocationStatus locationStatus() const { return backend_.locationStatus(); }
  std::optional<LocationFix> lastFix() const { return backend_.lastFix(); }
  void StartLocation() { backend_.StartLocation(); }
  void StopLocation() { backend_.StopLocation(); }

  // Accelerometer in g.
  Vec3 acceleration() const { return backend_.acceleration(); }

  // Screen.
  int screenWidth() const { return backend_.screenSize().width; }
  int screenHeight() const { return backend_.screenSize().height; }
  ScreenOrientation orientation() const { return backend_.orientation(); }
  bool allowPortrait() const { return backend_.autorotation().portrait; }
  bool allowPortraitUpsideDown() const { return backend_.autorotation().portraitUpsideDown; }
  bool allowLandscapeLeft() const { return backend_.autorotation().landscapeLeft; }
  bool allowLandscapeRight() const { return backend_.autorotation().landscapeRight; }
  // Journaled only when the orientation changes.
  void SetOrientation(ScreenOrientation o);
  // Journaled on every call, as "autorotate" and the names allowed (or "none").
  void SetAutorotation(bool toPortrait, bool toPortraitUpsideDown, bool toLandscapeLeft, bool toLandscapeRight);

  // Keys released during the current frame; cleared by the frame loop.
  bool KeyReleased(Key key) const { return key == Key::Back ? backReleased_ : menuReleased_; }
  void ClearKeys() { backReleased_ = menuReleased_ = false; }

  // Effects.
  void OpenAddress(const std::string& address);  // browser or dialler ("tel://")
  void Quit();
  bool quitRequested() const { return quitRequested_; }

 private:
  void OnKeyReleased(Key key);

  Journal& journal_;
  DeviceBackend& backend_;
  bool backReleased_ = false;
  bool menuReleased_ = false;
  bool quitRequested_ = false;
};

}  // namespace orvella
