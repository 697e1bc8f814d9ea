// The push component against the real content server: what the app sends
// is what the server's push side reads, and a wrong application id or key
// gets nothing and stores nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/push/push_notification.h"
#include "tests/services/push/push_scene.h"
#include "tests/support/content_server_host.h"

namespace orvella::testing {
namespace {

constexpr char kDevice[] = "sim-device-0001";

class PushContentServerTest : public ::testing::Test {
 protected:
  ~PushContentServerTest() override { content.world().UnloadScene(); }

  void Start(const std::string& appId, const std::string& key) {
    scene.Configure(content.Url(""), appId, key);
    scene.Load();
    content.host().Step();
    scene.Settle();
  }
  bool Logged(const std::string& line) {
    const auto& lines = content.world().log().Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The page shown in the push web view once it has come.
  std::string PushPage() {
    EXPECT_TRUE(scene.ButtonOf(scene.Shown(scene.push->myPushButton) ? scene.push->myPushButton
                                                                      : scene.push->myPushButtonOFF)
                    .Click());
    scene.Settle();
    return content.host().pages().PageText(*scene.view());
  }

  ContentServerHost content;
  PushScene scene{content.host(), content.http()};
};

TEST_F(PushContentServerTest, ANotificationShowsOnTheNextPollIsListedOnThePageAndItsReceiptIsStored) {
  Start(ContentServerHost::kPushAppId, ContentServerHost::kPushKey);
  EXPECT_TRUE(Logged("Il web service push ha risposto: 0"));
  EXPECT_TRUE(scene.Shown(scene.push->myPushButtonOFF));

  const std::string id = content.server().AddNotification(kDevice, "Saldi di primavera");
  content.host().Advance(0.5);
  scene.Settle();
  EXPECT_TRUE(Logged("Il web service push ha risposto: 1"));
  EXPECT_TRUE(scene.Shown(scene.push->myPushButton));
  EXPECT_NE(PushPage().find("Saldi di primavera"), std::string::npos);

  content.host().push().Open(PushOpenResult{PushNotification{id, {}}});
  scene.Settle();
  EXPECT_TRUE(Logged("Il web service push ha risposto: OK"));
  EXPECT_TRUE(scene.shared().pushRead);
  const auto stored = content.server().Notifications(kDevice);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_TRUE(stored[0].read);

  content.host().Advance(20);
  scene.Settle();
  EXPECT_TRUE(scene.Shown(scene.push->myPushButtonOFF)) << "nothing unread any more";
}

TEST_F(PushContentServerTest, AWrongApplicationIdOrKeyIsRefusedAndNothingIsStored) {
  const std::string key = ContentServerHost::kPushKey;
  const std::pair<std::string, std::string> wrong[] = {
      {"00000000-0000-4000-8000-000000000000", key},
      {ContentServerHost::kPushAppId, key.substr(0, key.size() - 1) + "A"},
  };
  const std::string id = content.server().AddNotification(kDevice, "Solo per chi ha la chiave");
  for (const auto& [appId, secret] : wrong) {
    SCOPED_TRACE(appId + " " + secret);
    Start(appId, secret);
    EXPECT_TRUE(scene.Shown(scene.push->myPushButtonOFF));
    EXPECT_FALSE(scene.shared().thereIsPush);
    EXPECT_EQ(PushPage().find("Solo per chi ha la chiave"), std::string::npos);

    content.host().push().Open(PushOpenResult{PushNotification{id, {}}});
    scene.Settle();
    EXPECT_FALSE(scene.shared().pushRead);
    EXPECT_FALSE(content.server().Notifications(kDevice).at(0).read);
  }
}

}  // namespace
}  // namespace orvella::testing
