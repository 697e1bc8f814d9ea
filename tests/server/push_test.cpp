/*
 * Drives the push endpoints over HTTPS, once for each storage engine: the unread status, the read
 * receipt, the notification page and the admin call that adds a notification. The fixture starts a
 * server and keeps one client for the whole test. Tests mostly put notifications in directly
 * through server_ and then ask for the status through the client, so that answer shows what a
 * receipt or a refused request changed. A separate test without a server checks which address
 * strings count as loopback.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/lib/admin_routes.h"
#include "tests/server/server_test.h"

namespace orvella::server::testing {
namespace {

class Push : public ServerOnEngine {
 protected:
  void SetUp() override {
    ServerOnEngine::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check Start would
    // still run for a test already marked skipped.
    if (IsSkipped()) return;
    Start();
    client_ = Client();
    // Send addresses exactly as built, like the app's web view: a "+" of the key stays a "+".
    client_->set_url_encode(false);
  }

  // The status form, members in the app's order.
  httplib::Params StatusForm(const std::string& device, const std::string& appId = kPushAppId,
                             const std::string& key = kPushKey) {
    return {{"menu", "1"}, {"app_id", appId}, {"authorization", key}, {"DeviceUniqueId", device}};
  }
  // Carries the notification's id as well as the device, so a test can pair one device's id with
  // another device.
  httplib::Params ReceiptForm(const std::string& id, const std::string& device,
                              const std::string& appId = kPushAppId, const std::string& key = kPushKey) {
    return {{"id", id}, {"app", "1"}, {"app_id", appId}, {"authorization", key}, {"DeviceUniqueId", device}};
  }
  std::string Status(const std::string& device) {
    // A failed request has no body to read. The placeholder equals neither "0" nor "1", so the
    // comparison in the test fails with a readable text.
    const auto res = client_->Post("/push/push.php", StatusForm(device));
    return res ? res->body : "<no response>";
  }
  // Goes to the same path as the status query; the sel value in the address is what makes it a
  // receipt.
  httplib::Result Receipt(const std::string& id, const std::string& device) {
    return client_->Post("/push/push.php?sel=registra_not_letta", ReceiptForm(id, device));
  }
  // The page address as the app builds it: the values put in unescaped.
  std::string PageAddress(const std::string& device, const std::string& appId = kPushAppId,
                          const std::string& key = kPushKey) {
    // Works only with the client's URL encoding off, as SetUp leaves it, and for values that hold
    // no "&" or space of their own.
    return "/push/push.php?app_id=" + appId + "&authorization=" + key + "&DeviceUniqueId=" + device;
  }

  std::unique_ptr<httplib::SSLClient> client_;
};

TEST_P(Push, StatusTellsWhetherTheDeviceHasUnreadNotificationsUntilEachIsRead) {
  EXPECT_EQ(Status("dev-a"), "0");
  const std::string first = server_->AddNotification("dev-a", "Nuovo contenuto");
  const std::string second = server_->AddNotification("dev-a", "Secondo");
  // The answer is a flag and not a count: two unread notifications still give "1".
  EXPECT_EQ(Status("dev-a"), "1");
  EXPECT_EQ(Status("dev-b"), "0");

  const auto res = Receipt(first, "dev-a");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "OK");
  EXPECT_EQ(Status("dev-a"), "1") << "one is still unread";

  ASSERT_TRUE(Receipt(second, "dev-a"));
  EXPECT_EQ(Status("dev-a"), "0");
  const auto again = Receipt(second, "dev-a");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->body, "OK") << "a repeated receipt is still recorded";
}

TEST_P(Push, ReceiptForAnUnknownOrAnotherDevicesNotificationChangesNothing) {
  const std::string id = server_->AddNotification("dev-a", "hello");
  // The id must match as an exact string for the device that sends it. With an id of 1, "01" would
  // match if ids were compared as numbers, and "1 OR 1=1" if only the leading digits were read or
  // the text became part of a query.
  for (const auto& [receiptId, device] : std::initializer_list<std::pair<std::string, std::string>>{
           {id, "dev-b"}, {"9999", "dev-a"}, {"", "dev-a"}, {"0" + id, "dev-a"}, {id + " OR 1=1", "dev-a"}}) {
    const auto res = Receipt(receiptId, device);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404) << receiptId << " from " << device;
    EXPECT_NE(res->body, "OK");
  }
  EXPECT_EQ(Status("dev-a"), "1");
}

TEST_P(Push, WrongCredentialsAreRefusedEverywhere) {
  const std::string id = server_->AddNotification("dev-a", "hello");
  const std::string key = kPushKey;
  // Each pair spoils the credentials in one way: a part left empty, the key one character short or
  // long, the app id changed in its first character, or the two swapped. A comparison of only a
  // prefix or a suffix would let one of them pass.
  const std::pair<std::string, std::string> wrong[] = {
      {"", ""},
      {kPushAppId, ""},
      {"", kPushKey},
      {kPushAppId, key.substr(1)},
      {kPushAppId, key + "x"},
      {std::string(kPushAppId).replace(0, 1, "1"), kPushKey},
      {kPushKey, kPushAppId},
  };
  for (const auto& [appId, secret] : wrong) {
    SCOPED_TRACE("app id \"" + appId + "\", key \"" + secret + "\"");
    const auto status = client_->Post("/push/push.php", StatusForm("dev-a", appId, secret));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 403);
    // The device does have an unread notification, so a "1" here would give away the true answer
    // along with the refusal.
    EXPECT_NE(status->body, "1");

    const auto receipt = client_->Post("/push/push.php?sel=registra_not_letta", ReceiptForm(id, "dev-a", appId, secret));
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->status, 403);

    const auto page = client_->Get(PageAddress("dev-a", appId, secret).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 403);
    EXPECT_EQ(page->body.find("hello"), std::string::npos);
  }
  EXPECT_EQ(Status("dev-a"), "1") << "no refused receipt may mark it read";
}

TEST_P(Push, PageListsTheDevicesNotificationsEscaped) {
  server_->AddNotification("dev-a", "Sconti <b>oggi</b> & domani");
  server_->AddNotification("dev-b", "not for dev-a");
  const auto res = client_->Get(PageAddress("dev-a").c_str());
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // Tests for a prefix, so a charset after the media type is allowed.
  EXPECT_EQ(res->get_header_value("Content-Type").rfind("text/html", 0), 0u);
  EXPECT_NE(res->body.find("Sconti &lt;b&gt;oggi&lt;/b&gt; &amp; domani"), std::string::npos) << res->body;
  // Searches the whole page, so the page's own markup cannot use this tag either.
  EXPECT_EQ(res->body.find("<b>"), std::string::npos);
  EXPECT_EQ(res->body.find("not for dev-a"), std::string::npos);
}

TEST_P(Push, UnknownSelectorIsRefused) {
  const auto res = client_->Post("/push/push.php?sel=other", StatusForm("dev-a"));
  ASSERT_TRUE(res);
  // The credentials and the device are good, so the selector alone causes the 400.
  EXPECT_EQ(res->status, 400);
}

TEST_P(Push, AdminNotifyFromLoopbackAddsANotification) {
  const httplib::Headers admin = {{"Authorization", "Bearer " + server_->adminKey()}};
  const auto res = client_->Post("/admin/notify", admin, httplib::Params{{"device", "dev-c"}, {"text", "ciao"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  const auto list = server_->Notifications("dev-c");
  ASSERT_EQ(list.size(), 1u);
  // The answer's body is the new notification's id, the same one a receipt has to name.
  EXPECT_EQ(list[0].id, res->body);
  EXPECT_EQ(list[0].text, "ciao");
  EXPECT_EQ(Status("dev-c"), "1");

  const auto incomplete = client_->Post("/admin/notify", admin, httplib::Params{{"device", "dev-c"}});
  ASSERT_TRUE(incomplete);
  EXPECT_EQ(incomplete->status, 400);
}

TEST(LoopbackAddress, OnlyThisMachinesAddressesCount) {
  const std::pair<const char*, bool> cases[] = {
      {"127.0.0.1", true},        {"127.8.9.10", true},     {"::1", true},
      {"::ffff:127.0.0.1", true}, {"10.0.0.1", false},      {"192.168.1.2", false},
      {"128.0.0.1", false},       {"::ffff:10.0.0.1", false}, {"fe80::1", false},
      {"", false},                {"localhost", false},     {"127.0.0.1.evil", false},
  };
  for (const auto& [address, loopback] : cases) EXPECT_EQ(IsLoopbackAddress(address), loopback) << address;
}

INSTANTIATE_TEST_SUITE_P(Engines, Push, ::testing::Values(StoreEngine::Sqlite, StoreEngine::Postgres), EngineName);

}  // namespace
}  // namespace orvella::server::testing
