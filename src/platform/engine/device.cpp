/*
 * Passes the app's requests to the phone's backend and journals the effects. Key releases travel
 * the other way: the backend calls the handler, which sets flags that stay up until ClearKeys, so
 * several releases of one key before that count as one.
 */
#include "platform/engine/device.h"

#include <utility>

namespace orvella {

Device::Device(Journal& journal, DeviceBackend& backend) : journal_(journal), backend_(backend) {
  // The handler captures this object, so it must be taken back before the device is gone.
  backend_.SetKeyHandler([this](Key key) { OnKeyReleased(key); });
}

// The backend outlives the device: it must not call into it afterwards.
Device::~Device() { backend_.SetKeyHandler({}); }

void Device::SetOrientation(ScreenOrientation o) {
  // Compared with the backend's current value rather than a stored copy, so a turn made by the
  // phone itself is taken into account.
  if (backend_.orientation() == o) return;
  backend_.SetOrientation(o);
  journal_.Record(channel::kVideo, std::string("orientation ") + OrientationName(o));
}

void Device::SetAutorotation(bool toPortrait, bool toPortraitUpsideDown, bool toLandscapeLeft,
                             bool toLandscapeRight) {
  backend_.SetAutorotation({toPortrait, toPortraitUpsideDown, toLandscapeLeft, toLandscapeRight});
  std::string text = "autorotate";
  // Fixes the order of names in the journal: portrait and landscape left allowed gives "autorotate
  // portrait landscape-left".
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

void Device::OnKeyReleased(Key key) {
  if (key == Key::Back) backReleased_ = true;
  if (key == Key::Menu) menuReleased_ = true;
}

void Device::OpenAddress(const std::string& address) {
  backend_.OpenAddress(address);
  journal_.Record(channel::kOpen, address);
}

void Device::Quit() {
  quitRequested_ = true;
  journal_.Record(channel::kApp, "quit");  // before a real backend starts ending the app
  backend_.Quit();
}

}  // namespace orvella
