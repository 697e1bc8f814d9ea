/*
 * Runs two content servers on one PostgreSQL database behind a real nginx and checks that they act
 * as one service. Requests go either straight to an instance, to show that what one writes the
 * other sees, or through the front, to show what nginx serves, passes on and refuses. The fixture
 * needs both PostgreSQL and nginx and skips the tests when either is unavailable. The last test
 * stops an instance under load and compares the answers given with the reports stored.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/temp_folder.h"
#include "tests/server/server_test.h"
#include "tests/server/shared_postgres.h"
#include "tools/loadtest/instance_farm.h"
#include "tools/loadtest/report_load.h"

namespace orvella::server::testing {
namespace {

// Given to the farm and sent by the tests, so a refusal of the admin request cannot be put down to
// a wrong key.
constexpr char kAdminKey[] = "admin-key-for-the-farm";

// Two content servers on one PostgreSQL with nginx in front, configured by
// the deployment's own site file.
class InstancesBehindProxy : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from here and the test body is not run, so farm_ may stay null in that
  // case. The content files are written before the farm is built on their folder.
  void SetUp() override {
    std::string why;
    const auto url = FreshPostgresDatabase(&why);
    if (!url) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
    if (const auto missing = loadtest::NginxFront::WhyUnavailable()) GTEST_SKIP() << "nginx tests skipped: " << *missing;
    WriteFile(temp_.path() / "poster.jpg", "JPEG bytes");
    WriteFile(temp_.path() / "media/Appsettings/AppSettings.xml", "<base>${BASE_URL}/media</base>");
    farm_ = std::make_unique<loadtest::InstanceFarm>(loadtest::InstanceFarmOptions{
        *url, 2, temp_.path(), std::filesystem::path(ORVELLA_SOURCE_DIR) / "server/deploy/orvella-site.conf",
        kStatsKey, kPushAppId, kPushKey, kAdminKey});
  }

  // Trusts the farm's authority and checks the server certificate, for the instances and for the
  // front alike.
  std::unique_ptr<httplib::Client> ClientOf(const std::string& baseUrl) {
    auto client = std::make_unique<httplib::Client>(baseUrl);
    client->set_ca_cert_path(farm_->caFile().string());
    client->enable_server_certificate_verification(true);
    client->set_read_timeout(std::chrono::seconds(10));
    return client;
  }
  std::unique_ptr<httplib::Client> Instance(std::size_t i) { return ClientOf(farm_->instance(i).baseUrl()); }
  std::unique_ptr<httplib::Client> Front() { return ClientOf(farm_->front().baseUrl()); }

  // The form a device sends to ask for its state. In these tests the answer is "1" while a
  // notification is unread and "0" when there is none or it has been read.
  static httplib::Params PushForm(const std::string& device) {
    return {{"menu", "1"}, {"app_id", kPushAppId}, {"authorization", kPushKey}, {"DeviceUniqueId", device}};
  }
  // A failed request becomes text that equals neither "0" nor "1", so the comparison fails with a
  // readable message and no null result is dereferenced.
  static std::string Status(httplib::Client& client, const std::string& device) {
    const auto res = client.Post("/push/push.php", PushForm(device));
    return res ? res->body : "no answer";
  }

  // Declared before farm_, so the farm is destroyed first, while the folder it was given still
  // exists.
  TempFolder temp_;
  std::unique_ptr<loadtest::InstanceFarm> farm_;
};

TEST_F(InstancesBehindProxy, WhatOneInstanceWritesTheOtherReads) {
  // The stats route takes the key directly after "Bearer", whereas the admin route below wants a
  // space between them.
  const auto report = Instance(0)->Post("/stats/login.php", {{"Authorization", std::string("Bearer") + kStatsKey}},
                                        R"({"request":"registerDevice", "DeviceId":"dev-1", "OS":"Android 13"})",
                                        "application/json");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->status, 200);
  // Asks the other instance, so the report must have travelled through the database.
  const auto reports = farm_->instance(1).StoredReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].request, "registerDevice");

  // %C3%A0 is the UTF-8 encoding of "à".
  const auto added = Instance(0)->Post("/admin/notify", {{"Authorization", std::string("Bearer ") + kAdminKey}},
                                       "device=dev-1&text=Novit%C3%A0", "application/x-www-form-urlencoded");
  ASSERT_TRUE(added);
  ASSERT_EQ(added->status, 200);
  EXPECT_EQ(Status(*Instance(1), "dev-1"), "1");

  // The admin reply's body is the new notification's id, and the device sends it back to confirm
  // reading.
  httplib::Params receipt = {{"id", added->body}, {"app", "1"}, {"app_id", kPushAppId},
                             {"authorization", kPushKey}, {"DeviceUniqueId", "dev-1"}};
  const auto read = Instance(1)->Post("/push/push.php?sel=registra_not_letta", receipt);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->body, "OK");
  // The receipt went to instance 1, so this checks the opposite direction from the steps before.
  EXPECT_EQ(Status(*Instance(0), "dev-1"), "0");
  const auto notifications = farm_->instance(0).Notifications("dev-1");
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_TRUE(notifications[0].read);
}

TEST_F(InstancesBehindProxy, NginxServesFilesCachedAndPassesTheRestWithThePublicAddress) {
  auto front = Front();
  const auto picture = front->Get("/poster.jpg");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->body, "JPEG bytes");
  // A picture may be kept for 3600 seconds, that is one hour. The settings below hold a base URL
  // filled in on the way out and are marked no-cache.
  EXPECT_NE(picture->get_header_value("Cache-Control").find("max-age=3600"), std::string::npos);
  EXPECT_TRUE(picture->has_header("ETag"));

  const auto settings = front->Get("/media/Appsettings/AppSettings.xml");
  ASSERT_TRUE(settings);
  // The placeholder must turn into the address clients use, not that of the instance that happened
  // to answer.
  EXPECT_EQ(settings->body, "<base>" + farm_->front().baseUrl() + "/media</base>");
  EXPECT_EQ(settings->get_header_value("Cache-Control"), "no-cache");

  const auto report = front->Post("/stats/login.php", {{"Authorization", std::string("Bearer") + kStatsKey}},
                                  R"({"request":"registerDevice", "DeviceId":"via-nginx"})", "application/json");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->status, 200);
  // Either instance may have handled the report; reading from instance 0 works because the store
  // is shared.
  EXPECT_EQ(farm_->instance(0).StoredReports().size(), 1u);
  EXPECT_EQ(Status(*front, "nobody"), "0");

  // A camera frame may be up to 2 MiB: nginx hands it on (here the farm
  // has no recognition, so the instance answers 503) instead of cutting it off.
  const auto frame = front->Post("/reco/query", {{"Authorization", "Bearer x"}},
                                 std::string(2 * 1024 * 1024 - 1, 'j'), "image/jpeg");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->status, 503);
  // 131072 bytes sent to the stats route are too many, so its cap is much lower than the one for
  // camera frames.
  const auto overCap = front->Post("/stats/login.php", {{"Authorization", std::string("Bearer") + kStatsKey}},
                                   std::string(128 * 1024, ' '), "application/json");
  ASSERT_TRUE(overCap);
  EXPECT_EQ(overCap->status, 413);

  for (const char* missing : {"/nothing.jpg", "/../etc/passwd"}) {
    const auto res = front->Get(missing);
    ASSERT_TRUE(res) << missing;
    // The exact status is left open; what counts is that nothing is served.
    EXPECT_NE(res->status, 200) << missing;
  }
}

// Every request from nginx comes from loopback, which the instances trust
// for the admin request: nginx must never pass it on.
TEST_F(InstancesBehindProxy, NginxRefusesTheAdminRequest) {
  // Carries the right key, so the 404 is due to the route and not to the credentials.
  const auto res = Front()->Post("/admin/notify", {{"Authorization", std::string("Bearer ") + kAdminKey}},
                                 "device=dev-1&text=x", "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  EXPECT_TRUE(farm_->instance(0).Notifications("dev-1").empty());
}

TEST_F(InstancesBehindProxy, ReportsAnsweredWhileAnInstanceStopsAreStoredOnceEach) {
  std::thread stopper;
  loadtest::ReportLoadOptions load{farm_->front().baseUrl(), farm_->caFile(), kStatsKey, "stop", 400, 16, {}};
  // The stop runs on its own thread so that the load goes on while the instance shuts down.
  load.atHalfway = [&] { stopper = std::thread([&] { farm_->instance(1).Stop(); }); };
  const auto result = loadtest::RunReportLoad(load);
  // Must come before stopper goes out of scope, since destroying a joinable thread ends the
  // process. It also makes sure that the stop is over before the store is read.
  stopper.join();

  // Instance 0 keeps running and sees the reports that either instance stored.
  const auto check = loadtest::CheckStored(result, farm_->instance(0).StoredReports(), "stop");
  EXPECT_TRUE(check.Holds()) << "200 missing " << check.answeredMissing << ", 200 twice " << check.answeredTwice
                             << ", other twice " << check.unansweredTwice << ", never sent " << check.strangers;
  // A report that reached its handler is answered even by the stopping
  // instance; the one left takes over the others.
  EXPECT_EQ(check.unansweredStored, 0);
  // At least 384 of the 400 must be answered, so the stop may cost no more than 16 answers.
  EXPECT_GE(check.answered, 400 - 16);
}

}  // namespace
}  // namespace orvella::server::testing
