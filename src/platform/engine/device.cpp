#include "platform/engine/device.h"

namespace orvella {

void Device::StartLocation() {
  if (!locationEnabledByUser) {
    locationStatus = LocationStatus::Failed;
    return;
  }
  locationStatus = LocationStatus::Running;
}

void Device::StopLocation() { locationStatus = LocationStatus::Stopped; }

void Device::SetOrientation(ScreenOrientation o) {
  if (orientation == o) return;
  orientation = o;
  journal_.Record("video", std::string("orientation ") + OrientationName(o));
}

void Device::ReleaseKey(Key key) {
  if (key == Key::Back) backReleased_ = true;
  if (key == Key::Menu) menuReleased_ = true;
}

bool Device::KeyReleased(Key key) const { return key == Key::Back ? backReleased_ : menuReleased_; }

void Device::OpenURL(const std::string& address) { journal_.Record("open", address); }

void Device::Quit() {
  quitRequested_ = true;
  journal_.Record("quit", "");
}

const char* OrientationName(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Portrait: return "portrait";
    case ScreenOrientation::PortraitUpsideDown: return "portrait-upside-down";
    case ScreenOrientation::LandscapeLeft: return "landscape-left";
    case ScreenOrientation::LandscapeRight: return "landscape-right";
    case ScreenOrientation::AutoRotation: return "auto";
  }
  return "?";
}

}  // namespace orvella
