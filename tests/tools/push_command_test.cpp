// The runner's push commands: notifications handed to the app's push
// service with their data, the admin request that adds one on the content
// server, and the scripts they refuse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/temp_folder.h"
#include "platform/push/push_notifications.h"
#include "server/lib/content_server.h"
#include "tools/sim/admin_notify_request.h"
#include "tools/sim/push_events.h"
#include "tools/sim/simulated_backends.h"

namespace orvella {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class PushCommandTest : public ::testing::Test {
 protected:
  // This address is what ${BASE_URL} in a script becomes. It differs from the app's own baseUrl
  // below, so a test can tell which of the two was used.
  PushCommandTest() { environment.baseUrl = "https://127.0.0.1:8443"; }

  // Everything after "push " goes in as one argument, blanks included, so the command itself has
  // to split it. Returns an empty string when it worked, otherwise the problem.
  std::string Run(const std::string& text) {
    ScriptCommand command{1, "push " + text, "push", {text}};
    return DeliverPushEvent(app, simulated, environment, command);
  }
  // Tests call this themselves, because one of them first needs a push service that has not
  // started. Received and opened notifications go into separate lists, so a mix-up between the two
  // shows.
  void StartService() {
    PushNotifications::Of(app.world())
        .StartInit("app-id")
        .HandleNotificationReceived({this, "r"}, [this](const PushNotification& n) { received.push_back(n); })
        .HandleNotificationOpened({this, "o"}, [this](const PushOpenResult& r) { opened.push_back(r.notification); })
        .EndInit();
  }

  TempFolder folder;
  Backends backends;
  // The simulated parts must be put into backends before app, declared next, moves it away.
  SimulatedBackends simulated = FillSimulated(backends);
  App app{AppConfig{.baseUrl = "https://content.invalid", .dataDir = folder.path().string()}, std::move(backends)};
  ScenarioEnvironment environment;
  std::vector<PushNotification> received;
  std::vector<PushNotification> opened;
};

TEST_F(PushCommandTest, NotificationsReachTheServiceWithTheirIdAndData) {
  // With no service started the notification is lost, yet the command succeeds and only the log
  // tells of it.
  EXPECT_EQ(Run("received 1"), "");
  EXPECT_TRUE(app.world().log().Contains("scenario: the push service is not started; notification dropped"));

  StartService();
  // A pair is split at its first "=", so the address keeps its own "?a=b". The pairs come out with
  // colour before targetURL, the reverse of how they were written.
  EXPECT_EQ(Run("received 7 targetURL=${BASE_URL}/pages/news.html?a=b colour=red"), "");
  // The two blanks before the id do not become part of it.
  EXPECT_EQ(Run("opened  8"), "");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].id, "7");
  EXPECT_THAT(received[0].additionalData,
              ElementsAre(Pair("colour", "red"), Pair("targetURL", "https://127.0.0.1:8443/pages/news.html?a=b")));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].id, "8");
  EXPECT_TRUE(opened[0].additionalData.empty());
  EXPECT_EQ(Run("opened 9 targetURL="), "");
  EXPECT_THAT(opened.back().additionalData, ElementsAre(Pair("targetURL", ""))) << "an empty value is kept";
}

TEST_F(PushCommandTest, NotifyAddsANotificationForThisPhoneAndLogsItsId) {
  // Until a test sets addNotification there is no server to ask, and notify says so.
  EXPECT_EQ(Run("notify Nuovo contenuto"), "no content server in this run");
  std::vector<std::pair<std::string, std::string>> added;
  environment.addNotification = [&](const std::string& device, const std::string& text) {
    added.emplace_back(device, text);
    return std::string("42");
  };
  // The text is kept as written, down to the double blank before "oggi". The simulated phone's id
  // is filled in by the command, not by the script.
  EXPECT_EQ(Run("notify Nuovo contenuto  oggi"), "");
  EXPECT_THAT(added, ElementsAre(Pair("sim-device-0001", "Nuovo contenuto  oggi")));
  EXPECT_TRUE(app.world().log().Contains("scenario: push notification 42 added for sim-device-0001"));

  // An exception from the request must not escape the command: it becomes the returned problem,
  // with its message at the end.
  environment.addNotification = [](const std::string&, const std::string&) -> std::string {
    throw std::runtime_error("status 401");
  };
  EXPECT_EQ(Run("notify x"), "the content server did not add the notification: status 401");
}

TEST_F(PushCommandTest, ABadPushCommandSaysWhy) {
  // The service is running, so the empty list checked at the end means that the bad commands
  // delivered nothing, not that there was nobody to receive it.
  StartService();
  const std::pair<const char*, const char*> cases[] = {
      {"sent 1", "push takes received, opened or notify"},
      {"received", "push received takes a notification id"},
      {"opened ", "push opened takes a notification id"},
      {"received 1 targetURL", "push takes KEY=VALUE pairs after the id, not 'targetURL'"},
      {"received 1 =x", "push takes KEY=VALUE pairs after the id, not '=x'"},
      {"notify", "push notify takes a text"},
  };
  for (const auto& [text, problem] : cases) EXPECT_EQ(Run(text), problem) << text;
  EXPECT_TRUE(received.empty());
  // A push with nothing after it never gets as far as the command: the parser already throws.
  EXPECT_THROW(ParseScript("push\n"), ScriptError);
}

// Uses a real content server, with its content and certificate folders in the temporary folder,
// and checks that the id handed back is the one the server stored.
TEST(AdminNotifyRequest, AddsOnTheServerAndFailsWhenItIsDown) {
  TempFolder folder;
  server::ContentServerOptions options;
  options.contentDir = folder.path();
  options.certDir = folder.path() / "certificate";
  server::ContentServer server(options);
  server.Start();
  const std::string id = AddNotificationByAdminRequest(server, "dev-a", "Saldi");
  const auto stored = server.Notifications("dev-a");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].id, id);
  EXPECT_EQ(stored[0].text, "Saldi");

  // Once the server refuses, the request throws, and the count of 1 is still the first
  // notification: the failed one left nothing behind.
  server.SetRefusing(true);
  EXPECT_THROW(AddNotificationByAdminRequest(server, "dev-a", "again"), std::runtime_error);
  EXPECT_EQ(server.Notifications("dev-a").size(), 1u);
}

}  // namespace
}  // namespace orvella
