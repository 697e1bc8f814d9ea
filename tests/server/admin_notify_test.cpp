/*
 * Checks who may add a notification through the admin route. Two tests go over TLS to a running
 * server, while the loopback test calls the route's answer function directly with a made-up peer
 * address and its own store. Refusals are judged twice: by the status returned, and by what the
 * store holds afterwards. The last test compares servers given a key with servers left to make one
 * up.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cctype>
#include <string>

#include "server/lib/admin_routes.h"
#include "server/lib/database.h"
#include "server/lib/notification_store.h"
#include "tests/server/server_test.h"

namespace orvella::server::testing {
namespace {

using AdminNotify = ServerTest;

httplib::Params Form() { return {{"device", "dev-c"}, {"text", "ciao"}}; }

TEST_F(AdminNotify, IsRefusedWithoutExactlyItsOwnKeyAndAddsNothing) {
  Start();
  auto client = Client();
  const std::string key = server_->adminKey();
  // Near misses of the accepted form, which is "Bearer", one space and the whole key. The stats
  // key is tried both with and without the space, and the last entry sends the right header twice,
  // which must be refused as well.
  const httplib::Headers refused[] = {
      {},
      {{"Authorization", "Bearer" + key}},
      {{"Authorization", "Bearer " + key + "0"}},
      {{"Authorization", "Bearer " + key.substr(1)}},
      {{"Authorization", key}},
      {{"Authorization", std::string("Bearer ") + kStatsKey}},
      {{"Authorization", std::string("Bearer") + kStatsKey}},
      {{"Authorization", "Bearer " + key}, {"Authorization", "Bearer " + key}},
  };
  for (const auto& headers : refused) {
    const auto res = client->Post("/admin/notify", headers, Form());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401) << (headers.empty() ? "no header" : headers.begin()->second) << " x"
                                << headers.size();
  }
  // The form in the loop names dev-c, so an entry here would mean that a 401 was sent after the
  // notification had been stored.
  EXPECT_TRUE(server_->Notifications("dev-c").empty());
}

TEST_F(AdminNotify, IsRefusedForACallerOffThisMachineEvenWithTheKey) {
  const std::string authorization = AdminAuthorization("k3y");
  // No loopback connection has such a peer address, so the route's answer is asked directly.
  const auto db = OpenDatabase("");
  NotificationStore store(*db);
  // Plays the part of the connection and hands over the whole body in one piece; 15 is the exact
  // length of "device=d&text=t". The multipart reader returns false because the form is
  // url-encoded.
  const httplib::ContentReader reader([](httplib::ContentReceiver receive) { return receive("device=d&text=t", 15); },
                                      [](httplib::MultipartContentHeader, httplib::ContentReceiver) { return false; });
  const std::pair<const char*, int> peers[] = {
      {"203.0.113.9", 403}, {"::ffff:10.1.2.3", 403}, {"fe80::1", 403}, {"127.0.0.1", 200}, {"::1", 200}};
  for (const auto& [peer, status] : peers) {
    httplib::Request req;
    req.remote_addr = peer;
    req.set_header("Authorization", authorization);
    req.set_header("Content-Type", "application/x-www-form-urlencoded");
    httplib::Response res;
    AnswerAdminNotify(req, res, reader, store, authorization);
    // httplib starts a response at -1 and turns it into 200 later when no handler sets a status.
    // That later step does not run here, so the test does the same mapping.
    EXPECT_EQ(res.status == -1 ? 200 : res.status, status) << peer;
  }
  EXPECT_EQ(store.ForDevice("d").size(), 2u) << "only the loopback callers add";
}

TEST_F(AdminNotify, UsesAGivenKeyAndMakesUpAFreshOneOtherwise) {
  auto options = Options();
  options.adminKey = "given-admin-key";
  ContentServer given(options);
  given.Start();
  EXPECT_EQ(given.adminKey(), "given-admin-key");
  EXPECT_FALSE(given.adminKeyMadeUp());
  httplib::SSLClient client("127.0.0.1", given.port());
  client.set_ca_cert_path(given.caFile().c_str());
  const auto res = client.Post("/admin/notify", {{"Authorization", "Bearer given-admin-key"}}, Form());
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  Start();
  options.adminKey.clear();
  // The servers here run at the same time, so this one gets a certificate folder of its own.
  options.certDir = temp_.path() / "other-certs";
  ContentServer other(options);
  other.Start();
  for (const ContentServer* server : {server_.get(), &other}) {
    EXPECT_TRUE(server->adminKeyMadeUp());
    EXPECT_EQ(server->adminKey().size(), 32u);
    // isxdigit is undefined for negative values, hence the cast before the call.
    for (const char c : server->adminKey()) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << c;
  }
  EXPECT_NE(server_->adminKey(), other.adminKey());
}

}  // namespace
}  // namespace orvella::server::testing
