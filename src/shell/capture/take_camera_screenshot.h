#pragma once
#include "platform/engine/component.h"

namespace orvella {

// A plain screenshot button: the screen as "screenshot.png" in the private
// storage folder, with the log line "Saved screenshot to PATH".
class TakeCameraScreenshot : public Component {
 public:
  static constexpr const char* kFileName = "screenshot.png";
  void OnClick();
};

}  // namespace orvella
