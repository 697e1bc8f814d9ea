/*
 * Stands between the components of a world and its push backend: calls go down to the backend and
 * are journaled, and deliveries come back up through the private PushEvents overrides to the
 * listener lists. Of makes the connection that the other methods rely on, since they use backend_
 * and world_ unchecked.
 */
#include "platform/push/push_notifications.h"

#include "platform/engine/world.h"

namespace orvella {
namespace {

// The data is a std::map, so the pairs come sorted by key: id "7" with b=2 and a=1 gives "received
// 7 a=1 b=2".
std::string DeliveryText(const char* what, const PushNotification& notification) {
  std::string text = std::string(what) + " " + notification.id;
  for (const auto& [key, value] : notification.additionalData) text += " " + key + "=" + value;
  return text;
}

}  // namespace

// The builder holds one handler of each kind, so a second call before EndInit replaces the first.
PushNotifications::Builder& PushNotifications::Builder::HandleNotificationReceived(ListenerKey key,
                                                                                    ReceivedHandler handler) {
  received_.emplace(std::move(key), std::move(handler));
  return *this;
}

PushNotifications::Builder& PushNotifications::Builder::HandleNotificationOpened(ListenerKey key,
                                                                                  OpenedHandler handler) {
  opened_.emplace(std::move(key), std::move(handler));
  return *this;
}

// Handlers are listed before Initialise because the backend may report notifications from then on.
// They are moved out of the builder, so call this once per builder.
void PushNotifications::Builder::EndInit() {
  std::string text = "init";
  if (received_) {
    service_.received_.Add(std::move(received_->first), std::move(received_->second));
    text += " received";
  }
  if (opened_) {
    service_.opened_.Add(std::move(opened_->first), std::move(opened_->second));
    text += " opened";
  }
  service_.backend_->Initialise(appId_);
  service_.Record(text);
}

PushNotifications& PushNotifications::Of(World& world) {
  PushNotifications& service = world.ClassState<PushNotifications>();
  // A null backend_ marks the first use. Require comes first: if it throws, backend_ stays null
  // and the next call tries again. world_ is set before Connect, as Record needs it for any
  // delivery.
  if (!service.backend_) {
    service.backend_ = &world.Require<PushBackend>();
    service.world_ = &world;
    service.backend_->Connect(&service);
  }
  return service;
}

PushNotifications::~PushNotifications() {
  // backend_ is still null if Of failed to find one.
  if (backend_) backend_->Connect(nullptr);
}

void PushNotifications::SetRequiresUserPrivacyConsent(bool required) {
  backend_->SetRequiresUserPrivacyConsent(required);
  Record(std::string("privacy-consent required=") + (required ? "true" : "false"));
}

PushNotifications::Builder PushNotifications::StartInit(const std::string& appId) { return Builder(*this, appId); }

void PushNotifications::SetInFocusDisplaying(InFocusDisplay display) {
  backend_->SetInFocusDisplay(display);
  Record(std::string("in-focus ") + (display == InFocusDisplay::Notification ? "notification" : "in-app-alert"));
}

void PushNotifications::PromptLocation() {
  backend_->PromptLocation();
  Record("location-prompt");
}

void PushNotifications::RemoveHandlers(const ListenerKey& key) {
  received_.Remove(key);
  opened_.Remove(key);
}

void PushNotifications::Record(const std::string& text) const { world_->journal().Record(channel::kPush, text); }

void PushNotifications::OnNotificationReceived(const PushNotification& notification) {
  // Journaled before the handlers run, so the delivery's line precedes whatever they record.
  Record(DeliveryText("received", notification));
  received_.Notify(notification);
}

void PushNotifications::OnNotificationOpened(const PushOpenResult& result) {
  Record(DeliveryText("opened", result.notification));
  opened_.Notify(result);
}

}  // namespace orvella
