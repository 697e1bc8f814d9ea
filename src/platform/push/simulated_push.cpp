/*
 * Delivers by a direct call on the connected layer, once Listening() has ruled out a null events_.
 */
#include "platform/push/simulated_push.h"

namespace orvella {

bool SimulatedPush::Receive(const PushNotification& notification) {
  if (!Listening()) return false;
  events_->OnNotificationReceived(notification);
  return true;
}

bool SimulatedPush::Open(const PushOpenResult& result) {
  if (!Listening()) return false;
  events_->OnNotificationOpened(result);
  return true;
}

}  // namespace orvella
