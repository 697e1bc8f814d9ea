#include "platform/engine/device.h"

#include <utility>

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
  journal_.Record(channel::kVideo, std::string("orientation ") + OrientationName(o));
}

void Device::SetAutorotation(bool toPortrait, bool toPortraitUpsideDown, bool toLandscapeLeft,
                             bool toLandscapeRight) {
  allowPortrait = toPortrait;
  allowPortraitUpsideDown = toPortraitUpsideDown;
  allowLandscapeLeft = toLandscapeLeft;
  allowLandscapeRight = toLandscapeRight;
  std::string text = "autorotate";
  const std::pair<bool, ScreenOrientation> allowed[] = {
      {toPortrait, ScreenOrientation::Portrait},
      {toPortraitUpsideDown, ScreenOrientation::PortraitUpsideDown},
      {toLandscapeLeft, ScreenOrientation::LandscapeLeft},
      {toLandscapeRight, ScreenOrientation::LandscapeRight},
  };
  bool any = false;
  for (const auto& [on, o] : allowed)
    if (on) {
      text += std::string(" ") + OrientationName(o);
      any = true;
    }
  if (!any) text += " none";
  journal_.Record(channel::kVideo, text);
}

void Device::ReleaseKey(Key key) {
  if (key == Key::Back) backReleased_ = true;
  if (key == Key::Menu) menuReleased_ = true;
}

bool Device::KeyReleased(Key key) const { return key == Key::Back ? backReleased_ : menuReleased_; }

void Device::OpenAddress(const std::string& address) { journal_.Record(channel::kOpen, address); }

void Device::Quit() {
  quitRequested_ = true;
  journal_.Record(channel::kQuit, "");
}

const char* OrientationName(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Portrait: return "portrait";
    case ScreenOrientation::PortraitUpsideDown: return "portrait-upside-down";
    case ScreenOrientation::LandscapeLeft: return "landscape-left";
    case ScreenOrientation::LandscapeRight: return "landscape-right";
    case ScreenOrientation::Automatic: return "auto";
  }
  return "?";
}

}  // namespace orvella
