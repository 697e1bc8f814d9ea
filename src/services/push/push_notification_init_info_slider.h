#pragma once
#include "platform/engine/component.h"

namespace orvella {

// The smaller push start of another screen: when it starts it starts the
// push-notification service with the app's id and no handlers, shows
// notifications that arrive while the app is in front as system
// notifications and asks the user for location permission. With push off
// (no application id or key) it does nothing.
class PushNotificationInitInfoSlider : public Component {
 public:
  void Start() override;
};

}  // namespace orvella
