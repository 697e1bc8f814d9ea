#pragma once
#include <string>

#include "platform/push/push_notification.h"

namespace orvella {

// What a push backend tells the push layer. Every call comes on the main
// thread; a backend that hears the service on a thread of its own queues
// the notifications and hands them over in a frame.
class PushEvents {
 public:
  virtual ~PushEvents() = default;
  // A notification arrived while the app runs.
  virtual void OnNotificationReceived(const PushNotification& notification) = 0;
  // The user opened a notification.
  virtual void OnNotificationOpened(const PushOpenResult& result) = 0;
};

// What the push layer needs of a push-notification service SDK. Called on
// the main thread only; no call blocks, throws or calls back at once. The
// SDK's own failures (registration, display) stay inside it.
class PushBackend {
 public:
  virtual ~PushBackend() = default;

  // The layer that hears the notifications, for as long as it lives
  // (nullptr when it goes): after that the backend calls nothing.
  virtual void Connect(PushEvents* events) = 0;

  virtual void SetRequiresUserPrivacyConsent(bool required) = 0;
  // Starts the service for the application `appId`; notifications are
  // reported from then on. Starting again is allowed.
  virtual void Initialise(const std::string& appId) = 0;
  virtual void SetInFocusDisplay(InFocusDisplay display) = 0;
  // Asks the user to let the service use the phone's location.
  virtual void PromptLocation() = 0;
};

}  // namespace orvella
