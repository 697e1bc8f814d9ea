#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/listener_list.h"
#include "platform/push/push_backend.h"

namespace orvella {

class World;

// The push-notification service as components see it: one per world, over
// the world's PushBackend service. A component starts the service with a
// builder (StartInit ... EndInit) that registers its handlers. Each handler
// is known by its key, so starting twice leaves one, and RemoveHandlers
// drops it again (a component whose handler uses it does so when it ends).
// Handlers run on the main thread, in the order they were added, when the
// backend delivers; a notification nobody handles is only journaled.
//
// Journal "push": "privacy-consent required=true|false", "init" followed by
// " received" and " opened" for the handlers the builder brought,
// "in-focus notification|in-app-alert", "location-prompt", and one line per
// delivery: "received ID KEY=VALUE..." or "opened ID KEY=VALUE...".
class PushNotifications final : private PushEvents {
 public:
  using ReceivedHandler = std::function<void(const PushNotification& notification)>;
  using OpenedHandler = std::function<void(const PushOpenResult& result)>;

  // Gathers the handlers of one initialisation; EndInit registers them and
  // starts the service. Use it before the service goes.
  class Builder {
   public:
    Builder& HandleNotificationReceived(ListenerKey key, ReceivedHandler handler);
    Builder& HandleNotificationOpened(ListenerKey key, OpenedHandler handler);
    void EndInit();

   private:
    friend class PushNotifications;
    Builder(PushNotifications& service, std::string appId) : service_(service), appId_(std::move(appId)) {}

    PushNotifications& service_;
    std::string appId_;
    std::optional<std::pair<ListenerKey, ReceivedHandler>> received_;
    std::optional<std::pair<ListenerKey, OpenedHandler>> opened_;
  };

  // The world's service, connected to its PushBackend on first use (a
  // missing backend throws std::logic_error, as any missing service).
  static PushNotifications& Of(World& world);
  ~PushNotifications() override;

  void SetRequiresUserPrivacyConsent(bool required);
  Builder StartInit(const std::string& appId);
  void SetInFocusDisplaying(InFocusDisplay display);
  void PromptLocation();

  // Drops the received and opened handlers registered under `key`.
  void RemoveHandlers(const ListenerKey& key);

 private:
  friend class World;  // makes the one per world
  PushNotifications() = default;

  void Record(const std::string& text) const;
  void OnNotificationReceived(const PushNotification& notification) override;
  void OnNotificationOpened(const PushOpenResult& result) override;

  World* world_ = nullptr;
  PushBackend* backend_ = nullptr;
  ListenerList<const PushNotification&> received_;
  ListenerList<const PushOpenResult&> opened_;
};

}  // namespace orvella
