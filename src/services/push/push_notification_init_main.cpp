/*
 * Keeps two buttons in step with the push web service's answers and opens its pages in one web
 * view. Start registers the notification handlers, then status requests go out, and their replies
 * run through OnStatusReply to ShowButton. Button clicks and notification targets both end in
 * OpenPushPage on the view held in the class-wide Shared. Handlers that capture the component have
 * to be undone in OnDestroyed, while those that touch only class-wide state may run later.
 */
#include "services/push/push_notification_init_main.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/push/push_notifications.h"
#include "platform/ui/button.h"
#include "services/push/push_configuration.h"
#include "services/push/push_web_service.h"
#include "services/push/push_web_view.h"

namespace orvella {
namespace {

constexpr const char* kTargetUrlKey = "targetURL";
// Together with the component's address this name forms the listener's key, so adding and removing
// must use the same pair.
constexpr const char* kClickHandlerName = "OnPushButtonClicked";
constexpr const char* kOpenedHandlerName = "HandleNotificationOpened";

// The returned object holds only references to the world's services, so a temporary one per call
// is enough; the completions do not refer to it.
PushWebService WebServiceOf(World& world) {
  return PushWebService(world.ClassState<PushConfiguration>(), world.Require<HttpClient>(), world.device());
}

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActiveFlag(shown);
}

}  // namespace

void PushNotificationInitMain::Start() {
  const PushConfiguration& config = world().ClassState<PushConfiguration>();
  if (!config.on()) return;
  Shared& shared = world().ClassState<Shared>();
  PushNotifications& push = PushNotifications::Of(world());
  push.SetRequiresUserPrivacyConsent(shared.requiresUserPrivacyConsent);
  // The received handler is keyed by Shared and captures only the world, so it can run without a
  // component. The opened handler captures this and is keyed by it, which lets OnDestroyed take
  // out exactly that one.
  push.StartInit(config.appID)
      .HandleNotificationReceived({&shared, "HandleNotificationReceived"},
                                  [&world = world()](const PushNotification& n) { HandleNotificationReceived(world, n); })
      .HandleNotificationOpened({this, kOpenedHandlerName},
                                [this](const PushOpenResult& result) { HandleNotificationOpened(result); })
      .EndInit();
  push.SetInFocusDisplaying(InFocusDisplay::Notification);

  CreatePushWebView(sceneObject().scene(), shared.webView, true);
  SendStatus();
  CallRepeating("CheckNotifications", 0.5, 20, [this] { CheckNotifications(); });
}

void PushNotificationInitMain::OnDestroyed() {
  // With push off Start registered and sent nothing, so there is nothing to undo.
  if (!world().ClassState<PushConfiguration>().on()) return;
  // The status completions capture this; one that ran after the component ended would use a dead
  // object. Answered requests have already erased their ids, so only open ones are left here.
  for (RequestId id : statusRequests_) world().Require<HttpClient>().Cancel(id);
  statusRequests_.clear();
  // Both buttons are visited because ShowButton may have put a handler on each of them as the
  // replies changed.
  for (SceneObject* object : {myPushButton, myPushButtonOFF})
    if (Button* button = object ? object->ComponentOf<Button>() : nullptr)
      button->clickListeners().Remove(ListenerKey{this, kClickHandlerName});
  PushNotifications::Of(world()).RemoveHandlers({this, kOpenedHandlerName});
}

void PushNotificationInitMain::CheckNotifications() { SendStatus(); }

void PushNotificationInitMain::SendStatus() {
  // The id is known only once Send returns, and a reply never comes sooner.
  auto id = std::make_shared<RequestId>(kNoRequest);
  *id = WebServiceOf(world()).SendStatus([this, id](const HttpResponse& reply) {
    statusRequests_.erase(*id);
    OnStatusReply(reply);
  });
  // A set, because the repeating call does not wait for the previous reply and several requests
  // can be out at once.
  statusRequests_.insert(*id);
}

// The comparison is exact: "1" gives true, while "0", an empty body or "1" followed by a line
// break gives false.
void PushNotificationInitMain::OnStatusReply(const HttpResponse& reply) {
  const auto text = LogPushReply(log(), reply);
  if (!text) return;  // the buttons keep their state until the next reply
  const bool thereIsPush = *text == "1";
  world().ClassState<Shared>().thereIsPush = thereIsPush;
  ShowButton(thereIsPush);
}

// Swaps the pair so that one look replaces the other: for true, myPushButtonOFF is hidden and
// myPushButton shown. A button missing from the scene is skipped.
void PushNotificationInitMain::ShowButton(bool thereIsPush) {
  SceneObject* shown = thereIsPush ? myPushButton : myPushButtonOFF;
  SetShown(thereIsPush ? myPushButtonOFF : myPushButton, false);
  SetShown(shown, true);
  // Keyed: a reply like the last one leaves the one handler there.
  if (Button* button = shown ? shown->ComponentOf<Button>() : nullptr)
    button->clickListeners().Add({this, kClickHandlerName}, [this](SceneObject& go) { OnPushButtonClicked(go); });
}

void PushNotificationInitMain::OnPushButtonClicked(SceneObject&) {
  const std::string address = WebServiceOf(world()).PageAddress();
  if (WebView* view = CreateWebViewInstance(world())) OpenPushPage(*view, address);
}

WebView* PushNotificationInitMain::CreateWebViewInstance(World& world) {
  return EnsurePushWebView(world, world.ClassState<Shared>().webView);
}

void PushNotificationInitMain::OpenTargetPage(World& world, const PushNotification& notification) {
  const auto target = notification.additionalData.find(kTargetUrlKey);
  // A notification without a target, or with an empty one, opens nothing and leaves the web view
  // as it is.
  if (target == notification.additionalData.end() || target->second.empty()) return;
  if (WebView* view = CreateWebViewInstance(world)) OpenPushPage(*view, target->second);
}

void PushNotificationInitMain::HandleNotificationReceived(World& world, const PushNotification& notification) {
  OpenTargetPage(world, notification);
}

void PushNotificationInitMain::HandleNotificationOpened(const PushOpenResult& result) {
  OpenTargetPage(world(), result.notification);
  Shared& shared = world().ClassState<Shared>();
  // Only class-wide state and the log hear the reply: it may come after the component ends.
  WebServiceOf(world()).SendReadReceipt(result.notification.id, [&shared, &log = log()](const HttpResponse& reply) {
    if (const auto text = LogPushReply(log, reply)) shared.pushRead = *text == "OK";
  });
  if (!shared.pushRead) {
    SetShown(myPushButton, false);
    SetShown(myPushButtonOFF, true);
  }
}

}  // namespace orvella
