#pragma once

namespace orvella {

class Scene;

// The push notifications of the camera scene: "PushNotifications" carrying
// its component, and the push button in its two looks, "myPushButton" (new
// notifications, hidden until a reply says so) and "myPushButtonOFF" (none),
// at the top right of the UI layer.
void AddPushObjects(Scene& scene);

}  // namespace orvella
