#pragma once
#include <memory>
#include <set>

#include "platform/engine/component.h"
#include "platform/net/http_types.h"
#include "platform/push/push_notification.h"

namespace orvella {

class SceneObject;
class WebView;

// Connects the app to the push-notification service and to the push web
// service. When it starts it starts the service with its two handlers,
// makes the push web view and asks the web service whether this device has
// notifications, then again after 0.5 s and every 20 s ("CheckNotifications").
// A reply "1" shows myPushButton, any other reply myPushButtonOFF, and the
// button shown opens the push page. A notification's "targetURL" opens in
// the push web view; an opened notification is reported as read.
//
// With push off (no application id or key) it does nothing at all. Log lines
// are the web service's replies ("Il web service push ha risposto: TEXT" or
// "... non ha risposto"); the key is never logged. Status replies still out
// when it ends are dropped; a read receipt's reply still sets pushRead.
class PushNotificationInitMain : public Component {
 public:
  struct Shared {
    WebView* webView = nullptr;  // the push web view while it lives; it may outlive the component
    bool thereIsPush = false;    // the last status reply was "1"
    bool pushRead = false;       // the last read-receipt reply was "OK"
    bool requiresUserPrivacyConsent = false;
  };

  // Set in the scene: the push button's look for new notifications and its
  // look for none.
  SceneObject* myPushButton = nullptr;
  SceneObject* myPushButtonOFF = nullptr;

  void Start() override;
  void OnDestroyed() override;

  // Class-wide: it stays registered after the component ends.
  static void HandleNotificationReceived(World& world, const PushNotification& notification);
  void HandleNotificationOpened(const PushOpenResult& result);
  void CheckNotifications();
  void OnPushButtonClicked(SceneObject& go);
  // The push web view, made with only its should-close handler when missing;
  // nullptr when no scene is loaded.
  static WebView* CreateWebViewInstance(World& world);

 private:
  static void OpenTargetPage(World& world, const PushNotification& notification);
  void SendStatus();
  void OnStatusReply(const HttpResponse& reply);
  void ShowButton(bool thereIsPush);

  std::set<RequestId> statusRequests_;  // sent and not answered yet
};

}  // namespace orvella
