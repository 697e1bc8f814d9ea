/*
 * Runs the push setup once, at Start, in a fixed order: the service is started first, then the
 * display mode and the location prompt follow on the same instance.
 */
#include "services/push/push_notification_init_info_slider.h"

#include "platform/engine/world.h"
#include "platform/push/push_notifications.h"
#include "services/push/push_configuration.h"

namespace orvella {

void PushNotificationInitInfoSlider::Start() {
  const PushConfiguration& config = world().ClassState<PushConfiguration>();
  if (!config.on()) return;
  PushNotifications& push = PushNotifications::Of(world());
  push.StartInit(config.appID).EndInit();
  push.SetInFocusDisplaying(InFocusDisplay::Notification);
  push.PromptLocation();
}

}  // namespace orvella
