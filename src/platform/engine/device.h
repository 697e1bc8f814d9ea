#pragma once
#include <optional>
#include <string>

#include "platform/engine/journal.h"
#include "platform/engine/math.h"

namespace orvella {

enum class Reachability { None, LocalNetwork, CarrierData };
inline bool IsReachable(Reachability reachability) { return reachability != Reachability::None; }
enum class Key { Back, Menu };  // Back is also Escape on a desktop
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, Automatic };

struct LocationFix {
  double latitude = 0;
  double longitude = 0;
  double altitude = 0;
  double horizontalAccuracy = 0;
  double timestamp = 0;
};

enum class LocationStatus { Stopped, Initializing, Running, Failed };

// The phone as the Parts see it. Every field can be set by the simulated
// backend; the effects (opening an address, turning the screen, quitting)
// go to the journal.
class Device {
 public:
  explicit Device(Journal& journal) : journal_(journal) {}

  // Identity.
  std::string uniqueIdentifier = "sim-device-0001";
  std::string operatingSystem = "Android OS 13 / API-33";
  std::string model = "Simulated Phone";
  std::string name = "Orvella Sim";
  std::string type = "Handheld";

  // Network.
  Reachability reachability = Reachability::LocalNetwork;

  // Location service.
  bool locationEnabledByUser = true;
  LocationStatus locationStatus = LocationStatus::Stopped;
  std::optional<LocationFix> lastFix;
  void StartLocation();
  void StopLocation();

  // Accelerometer in g.
  Vec3 acceleration{0, 0, -1};

  // Screen.
  int screenWidth = 1080;
  int screenHeight = 1920;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool allowPortrait = true;
  bool allowPortraitUpsideDown = false;
  bool allowLandscapeLeft = false;
  bool allowLandscapeRight = false;
  void SetOrientation(ScreenOrientation o);
  // The orientations the screen may turn to by itself; journaled on every
  // call, as "autorotate" and the names allowed (or "none").
  void SetAutorotation(bool toPortrait, bool toPortraitUpsideDown, bool toLandscapeLeft, bool toLandscapeRight);

  // Keys released during the current frame; cleared by the frame loop.
  void ReleaseKey(Key key);
  bool KeyReleased(Key key) const;
  void ClearKeys() { backReleased_ = menuReleased_ = false; }

  // Effects.
  void OpenAddress(const std::string& address);  // browser or dialler ("tel://")
  void Quit();
  bool quitRequested() const { return quitRequested_; }

 private:
  Journal& journal_;
  bool backReleased_ = false;
  bool menuReleased_ = false;
  bool quitRequested_ = false;
};

const char* OrientationName(ScreenOrientation o);

}  // namespace orvella
