#pragma once
#include <map>
#include <string>

namespace orvella {

// A notification as the push-notification service hands it over: the id the
// service gave it and its additional data, text keys with text values (a
// page to open comes as "targetURL").
struct PushNotification {
  std::string id;
  std::map<std::string, std::string> additionalData;
};

// What the user opened from the phone's notification list.
struct PushOpenResult {
  PushNotification notification;
};

// How a notification that arrives while the app is in front is shown.
enum class InFocusDisplay { InAppAlert, Notification };

}  // namespace orvella
