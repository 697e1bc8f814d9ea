/*
 * Creates the push component's holder and its two button objects, then hands the buttons to the
 * component through its fields.
 */
#include "app/scenes/push_objects.h"

#include "app/scenes/screen_layout.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "services/push/push_notification_init_main.h"

namespace orvella {

namespace {

SceneObject* PushButton(Scene& scene, SceneObject& parent, const char* name, bool shown) {
  SceneObject& object = scene.CreateObject(name, &parent);
  // Both looks stand on the same spot, so exactly one should be shown at a time; whoever switches
  // them has to change both flags together.
  object.transform().SetLocalPosition({430, 850, 0});
  object.Add<Button>();
  Caption(object, "Alerts");
  object.SetActiveFlag(shown);
  return &object;
}

}  // namespace

void AddPushObjects(Scene& scene) {
  SceneObject& holder = scene.CreateObject("PushNotifications");
  auto& push = holder.Add<PushNotificationInitMain>();
  push.myPushButton = PushButton(scene, holder, "myPushButton", false);
  push.myPushButtonOFF = PushButton(scene, holder, "myPushButtonOFF", true);
}

}  // namespace orvella
