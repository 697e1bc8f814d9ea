#pragma once
#include "platform/engine/component.h"

namespace orvella {

// A recording self-test: when it starts, records 6 seconds of the screen
// without sound, then logs "Saved recording to: PATH" and saves the file to
// the phone's gallery.
class testRecordAudioListener : public Component {
 public:
  static constexpr double kSeconds = 6;
  void Start() override;

 private:
  Task Record();
};

}  // namespace orvella
