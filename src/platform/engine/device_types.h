#pragma once
#include <string>

namespace orvella {

enum class Reachability { None, LocalNetwork, CarrierData };
inline bool IsReachable(Reachability reachability) { return reachability != Reachability::None; }
enum class Key { Back, Menu };  // Back is also Escape on a desktop
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, Automatic };

const char* OrientationName(ScreenOrientation o);

// The orientations the screen may turn to by itself.
struct Autorotation {
  bool portrait = true;
  bool portraitUpsideDown = false;
  bool landscapeLeft = false;
  bool landscapeRight = false;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// What the statistics service is told about the phone.
struct DeviceIdentity {
  std::string uniqueIdentifier;
  std::string operatingSystem;
  std::string model;
  std::string name;
  std::string type;
};

struct LocationFix {
  double latitude = 0;
  double longitude = 0;
  double altitude = 0;
  double horizontalAccuracy = 0;
  double timestamp = 0;
};

enum class LocationStatus { Stopped, Initializing, Running, Failed };

}  // namespace orvella
