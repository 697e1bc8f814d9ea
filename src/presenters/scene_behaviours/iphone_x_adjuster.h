#pragma once
#include "platform/engine/component.h"

namespace orvella {

class Label;

// When it starts, shows the device's model, name and type ("Unknown",
// "Handheld", "Console" or "Desktop") in three texts, and widens the camera
// on its own object to a 72-degree field of view on the phones whose model
// contains one of "SM-G950F", "SM-G955F", "BLA-L29", "LM-G710",
// "moto g(6)", "SNE-LX1" or "Google Pixel 3a XL".
class iPhoneXAdjuster : public Component {
 public:
  // Scene: the three texts; any may be left out.
  Label* deviceModel = nullptr;
  Label* deviceName = nullptr;
  Label* deviceType = nullptr;

  void Start() override;
};

}  // namespace orvella
