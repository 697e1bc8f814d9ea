// The push layer over the simulated service: what a start asks of it, who
// hears a notification, and that nobody does once the world has gone.
#include "platform/push/push_notifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/simulated_device.h"
#include "platform/engine/temp_folder.h"
#include "platform/engine/world.h"
#include "platform/push/simulated_push.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

using ::testing::ElementsAre;

constexpr char kAppId[] = "1c6e2b4d-7f3a-4a9e-8d2c-5b1f0e9a7c3d";

PushNotification Notification(const std::string& id, std::map<std::string, std::string> data = {}) {
  return PushNotification{id, std::move(data)};
}

// Gives each test its own host, and with it a new world, simulated service and journal. Handlers
// append to heard, so its order is the order in which they ran.
class PushNotificationsTest : public ::testing::Test {
 protected:
  // Looked up again on each call. The tests rely on getting the same object every time, since
  // handlers added through one call must still be there in the next.
  PushNotifications& push() { return PushNotifications::Of(host.world()); }
  std::vector<std::string> Journaled() { return host.world().journal().Texts("push"); }

  TestHost host;
  std::vector<std::string> heard;
};

TEST_F(PushNotificationsTest, AStartTellsTheServiceWhatTheAppAsksAndJournalsEachStep) {
  push().SetRequiresUserPrivacyConsent(false);
  push()
      .StartInit(kAppId)
      .HandleNotificationReceived({this, "received"}, [](const PushNotification&) {})
      .HandleNotificationOpened({this, "opened"}, [](const PushOpenResult&) {})
      .EndInit();
  push().SetInFocusDisplaying(InFocusDisplay::Notification);
  // The init line names the handlers passed in that one start, so this start, which passes none,
  // is journaled as a bare "init".
  push().StartInit(kAppId).EndInit();
  push().PromptLocation();

  EXPECT_FALSE(host.push().privacyConsentRequired());
  EXPECT_THAT(host.push().initialisedAppIds(), ElementsAre(kAppId, kAppId));
  EXPECT_EQ(host.push().inFocusDisplay(), InFocusDisplay::Notification);
  EXPECT_EQ(host.push().locationPrompts(), 1);
  EXPECT_THAT(Journaled(), ElementsAre("privacy-consent required=false", "init received opened",
                                       "in-focus notification", "init", "location-prompt"));
}

TEST_F(PushNotificationsTest, NotificationsReachTheHandlersOnlyOnceTheServiceHasStarted) {
  // Receive returns whether anything was listening. Before the first start nothing is, so the
  // notification is neither heard nor journaled.
  EXPECT_FALSE(host.push().Receive(Notification("1"))) << "before any start";
  EXPECT_TRUE(Journaled().empty());

  push()
      .StartInit(kAppId)
      .HandleNotificationReceived({this, "received"}, [this](const PushNotification& n) { heard.push_back("r" + n.id); })
      .HandleNotificationOpened({this, "opened"},
                                [this](const PushOpenResult& r) { heard.push_back("o" + r.notification.id); })
      .EndInit();
  // The data sits in a std::map, which sorts by key, so the journal shows colour before targetURL
  // although they are given the other way round.
  EXPECT_TRUE(host.push().Receive(Notification("7", {{"targetURL", "https://a/b?c=d"}, {"colour", "red"}})));
  EXPECT_TRUE(host.push().Open(PushOpenResult{Notification("8")}));

  EXPECT_THAT(heard, ElementsAre("r7", "o8"));
  EXPECT_THAT(Journaled(), ElementsAre("init received opened", "received 7 colour=red targetURL=https://a/b?c=d",
                                       "opened 8"));
}

// A key is an owner's address together with a name. Adding a handler under a known key changes
// nothing, while another owner may use the same name beside it.
TEST_F(PushNotificationsTest, AHandlerIsKnownByItsKey) {
  const auto start = [this](const void* owner, const std::string& tag) {
    push()
        .StartInit(kAppId)
        .HandleNotificationReceived({owner, "received"}, [this, tag](const PushNotification&) { heard.push_back(tag); })
        .EndInit();
  };
  // Only the addresses matter: two separate objects make two different owners, even with equal
  // values.
  const int first = 0;
  const int second = 0;
  start(&first, "first");
  start(&first, "first again");  // the same key: the first handler stays alone
  start(&second, "second");
  host.push().Receive(Notification("1"));
  // After three starts a single notification is heard once per key, in the order the keys were
  // first added.
  EXPECT_THAT(heard, ElementsAre("first", "second"));

  heard.clear();
  // Removes this owner's handler only; the other one has the same name but a different owner, and
  // it stays.
  push().RemoveHandlers({&first, "received"});
  host.push().Receive(Notification("2"));
  EXPECT_THAT(heard, ElementsAre("second"));
  EXPECT_THAT(Journaled(), ::testing::Contains("received 2")) << "a delivery is journaled whoever hears it";
}

TEST(PushNotificationsLifetime, TheServiceHearsNothingMoreOnceItsWorldHasGone) {
  // Declared outside the inner block because it has to outlive the world, which is given only its
  // address.
  SimulatedPush backend;
  TempFolder folder;
  {
    World world(std::make_unique<VirtualClock>(), folder.path(), std::make_unique<SimulatedDevice>());
    world.SetService<PushBackend>(&backend);
    PushNotifications::Of(world).StartInit(kAppId).EndInit();
    // Proves that the service was connected, without which the false result after the block would
    // mean nothing.
    EXPECT_TRUE(backend.Receive(Notification("1")));
  }
  // By now the push layer is gone along with its world. A listener left behind in the service
  // would be called on a destroyed object.
  EXPECT_FALSE(backend.Receive(Notification("2")));
}

TEST(PushNotificationsLifetime, AWorldWithoutAPushBackendIsASetUpError) {
  TempFolder folder;
  World world(std::make_unique<VirtualClock>(), folder.path(), std::make_unique<SimulatedDevice>());
  // The world can be built without a backend; the error comes when the push layer is first asked
  // for.
  EXPECT_THROW(PushNotifications::Of(world), std::logic_error);
}

}  // namespace
}  // namespace orvella::testing
