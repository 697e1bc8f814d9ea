#include "services/web_services_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/engine/simulated_device.h"
#include "services/web_services_for_world.h"
#include "tests/platform/net/raw_http_server.h"
#include "tests/platform/net/unused_port.h"
#include "tests/support/content_server_host.h"
#include "tests/support/http_settle.h"

namespace orvella {
namespace {

using testing::RawHttpServer;

// 36 characters long; the size check on the authorization value relies on it.
const std::string kKey = "0a1b2c3d-4e5f-6789-abcd-ef0123456789";

class WebServicesManagerTest : public ::testing::Test {
 protected:
  WebServicesManagerTest() {
    DeviceIdentity identity = phone.identity();
    // Fixed values, so whole bodies can be compared as text. The slash in the system name shows
    // that "/" is not escaped in the JSON.
    identity.uniqueIdentifier = "dev-42";
    identity.operatingSystem = "Android OS 13 / API-33";
    phone.SetIdentity(identity);
  }

  void Settle() {
    // There is no world and no frame hook here, so finished replies have to be delivered by hand.
    ASSERT_TRUE(testing::Settled(http));
    http.DeliverCompleted();
  }

  // Built from top to bottom: the log writes to the journal, the client needs journal and device,
  // and Configure needs the address of a peer that already exists. The manager comes last and is
  // destroyed first.
  Journal journal;
  Log log{journal};
  SimulatedDevice phone;
  Device device{journal, phone};
  HttpClient http{HttpSettings{}, journal, device};
  RawHttpServer peer{"{\"ok\":1}"};
  WebServicesManager::Shared shared = WebServicesManager::Shared::Configure(peer.Url(""), Secret(kKey));
  WebServicesManager manager{shared, http, device, log};
};

TEST_F(WebServicesManagerTest, EachReportArrivesWithItsExactBodyAndHeaders) {
  struct Case {
    const char* what;
    std::function<RequestId(WebServicesManager&)> send;
    std::string body;
  };
  const Case cases[] = {
      {"device registration", [](auto& m) { return m.SendStatisticalData2WS("registerDevice"); },
       R"({"request":"registerDevice", "DeviceId":"dev-42", "OS":"Android OS 13 / API-33"})"},
      {"target recognised, accented name, coordinates as strings",
       [](auto& m) { return m.SendStatisticalData2WS("insertMarker", "t-1", "Caff\xc3\xa8 Bar", "2D", "45.4642", "-9.19", "1"); },
       R"({"request":"insertMarker", "DeviceId":"dev-42", "IdMarker":"t-1", "NomeMarker":"Caff\u00e8 Bar", )"
       R"("TipoMarker":"2D", "Latitudine":"45.4642", "Longitudine":"-9.19", "Trackings":"1"})"},
      {"target recognised, absent id and name",
       [](auto& m) { return m.SendStatisticalData2WS("insertMarker", std::nullopt, std::nullopt, "3DPack", "0", "0", "1"); },
       R"({"request":"insertMarker", "DeviceId":"dev-42", "IdMarker":null, "NomeMarker":null, )"
       R"("TipoMarker":"3DPack", "Latitudine":"0", "Longitudine":"0", "Trackings":"1"})"},
      {"name with quote, backslash, control, DEL and a character above U+FFFF",
       [](auto& m) { return m.SendStatisticalData2WS("insertMarker", "", "a\"b\\c\nd\x7f\xf0\x9f\x98\x80", "Link", "1.5", "2.5", "1"); },
       R"({"request":"insertMarker", "DeviceId":"dev-42", "IdMarker":"", "NomeMarker":"a\"b\\c\nd\u007f\ud83d\ude00", )"
       R"("TipoMarker":"Link", "Latitudine":"1.5", "Longitudine":"2.5", "Trackings":"1"})"},
      {"target event, no flag", [](auto& m) { return m.SendStatisticalData2WS("interazioni", "t-1", "", "", "", "", "", ""); },
       R"({"request":"interazioni", "DeviceId":"dev-42", "IdMarker":"t-1"})"},
      {"preview YES", [](auto& m) { return m.SendStatisticalData2WS("previewMarker", "t-1", "YES", "", "", "", "", ""); },
       R"({"request":"previewMarker", "DeviceId":"dev-42", "IdMarker":"t-1", "PreviewSi":"1"})"},
      {"preview NO", [](auto& m) { return m.SendStatisticalData2WS("previewMarker", "t-1", "NO", "", "", "", "", ""); },
       R"({"request":"previewMarker", "DeviceId":"dev-42", "IdMarker":"t-1", "PreviewNo":"1"})"},
      {"other preview text decides before interazioni",
       [](auto& m) { return m.SendStatisticalData2WS("previewMarker", "t-1", "yes", "1", "", "", "", ""); },
       R"({"request":"previewMarker", "DeviceId":"dev-42", "IdMarker":"t-1"})"},
      {"interazioni first, constant value",
       [](auto& m) { return m.SendStatisticalData2WS("interazioni", "t-1", "", "pressed", "1", "1", "1", "1"); },
       R"({"request":"interazioni", "DeviceId":"dev-42", "IdMarker":"t-1", "Interazioni":"1"})"},
      {"video", [](auto& m) { return m.SendStatisticalData2WS("video", "t-1", "", "", "1", "", "", "1"); },
       R"({"request":"video", "DeviceId":"dev-42", "IdMarker":"t-1", "VideoView":"1"})"},
      {"video follow", [](auto& m) { return m.SendStatisticalData2WS("videoFollow", "t-1", "", "", "", "1", "1", ""); },
       R"({"request":"videoFollow", "DeviceId":"dev-42", "IdMarker":"t-1", "VideoFollow":"true", "VideoFollowView":"1"})"},
      {"photo with empty target id", [](auto& m) { return m.SendStatisticalData2WS("capturePhoto", "", "", "", "", "", "1", ""); },
       R"({"request":"capturePhoto", "DeviceId":"dev-42", "IdMarker":"", "Foto":"1"})"},
      {"video recording, absent target id",
       [](auto& m) { return m.SendStatisticalData2WS("captureVideo", std::nullopt, "", "", "", "", "", "1"); },
       R"({"request":"captureVideo", "DeviceId":"dev-42", "IdMarker":null, "Video":"1"})"},
  };
  // Every report is sent before any reply is delivered; an id other than kNoRequest shows that a
  // request was made.
  for (const Case& c : cases) EXPECT_NE(c.send(manager), kNoRequest) << c.what;
  Settle();

  // The reports travel side by side, so they may arrive in any order.
  auto requests = peer.Requests();
  // The bodies differ from one another, so equal totals plus one match per case mean that nothing
  // was sent twice and nothing extra.
  ASSERT_EQ(requests.size(), std::size(cases));
  for (const Case& c : cases)
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(), [&](const auto& r) { return r.body == c.body; }), 1)
        << c.what << "\n" << c.body;
  for (const auto& r : requests) {
    EXPECT_EQ(r.requestLine, "POST /stats/login.php HTTP/1.1");
    // Keeps just the two headers under test, in the order they arrived, and ignores whatever else
    // the request carries. A duplicate of either would make the lists differ.
    HeaderList sent;
    for (const auto& h : r.headers)
      if (h.first == "Content-Type" || h.first == "Authorization") sent.push_back(h);
    EXPECT_EQ(sent, (HeaderList{{"Content-Type", "application/json"}, {"Authorization", "Bearer" + kKey}}));
  }
  // The 6 characters of "Bearer" plus the 36 of the key.
  EXPECT_EQ(shared.authKey.Reveal().size(), 42u);
}

TEST_F(WebServicesManagerTest, EachOverloadLogsTheReplyUnderItsPrefixWhateverTheStatus) {
  RawHttpServer failing("server trouble", "500 Internal Server Error");
  const auto failingShared = WebServicesManager::Shared::Configure(failing.Url(""), Secret(kKey));
  WebServicesManager toFailing(failingShared, http, device, log);

  // Settling after each send fixes the order of the log lines, as replies to parallel requests
  // could come in any order. The failing peer answers 500, yet its text is logged like a success.
  manager.SendStatisticalData2WS("registerDevice");
  Settle();
  manager.SendStatisticalData2WS("insertMarker", "t-1", "n", "3D", "45.5", "9.25", "1");
  Settle();
  toFailing.SendStatisticalData2WS("video", "t-1", "", "", "1", "", "", "");
  Settle();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "00Il web service ha risposto: {\"ok\":1}",
                             "11Latitudine: 45.5",
                             "11Longitudine: 9.25",
                             "11Il web service ha risposto: {\"ok\":1}",
                             "22Il web service ha risposto: server trouble",
                         }));
}

TEST_F(WebServicesManagerTest, UnreachableServerGivesOneLogLineAndNothingElse) {
  const auto nowhere = WebServicesManager::Shared::Configure(testing::UnreachableUrl(""), Secret(kKey));
  WebServicesManager unreachable(nowhere, http, device, log);
  unreachable.SendStatisticalData2WS("interazioni", "t-1", "", "1", "", "", "", "");
  Settle();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"22Il web service non ha risposto"});
  EXPECT_EQ(http.InFlight(), 0u);
}

TEST_F(WebServicesManagerTest, ReplyIsLoggedAfterTheSenderHasEnded) {
  {
    // The manager ends before Settle delivers the reply, so the reply handler may rely only on the
    // fixture's log, not on the manager.
    WebServicesManager shortLived(shared, http, device, log);
    shortLived.SendStatisticalData2WS("registerDevice");
  }
  Settle();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"00Il web service ha risposto: {\"ok\":1}"});
}

TEST_F(WebServicesManagerTest, WithStatisticsOffNothingIsSentOrLogged) {
  // The peer's address is valid, so the absent key alone switches sending off.
  const auto off = WebServicesManager::Shared::Configure(peer.Url(""), std::nullopt);
  WebServicesManager silent(off, http, device, log);
  EXPECT_EQ(silent.SendStatisticalData2WS("registerDevice"), kNoRequest);
  EXPECT_EQ(silent.SendStatisticalData2WS("insertMarker", "t-1", "n", "2D", "1", "2", "1"), kNoRequest);
  EXPECT_EQ(silent.SendStatisticalData2WS("video", "t-1", "", "", "1", "", "", ""), kNoRequest);
  // Read before Settle, which would bring the number to zero even if a request had been sent.
  EXPECT_EQ(http.InFlight(), 0u);
  Settle();
  EXPECT_TRUE(peer.Requests().empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WebServicesManagerTest, TheKeyNeverReachesTheJournal) {
  manager.SendStatisticalData2WS("registerDevice");
  Settle();
  ASSERT_EQ(journal.Texts("http").size(), 1u);
  // The journal line holds method, address, body and status but no headers, and the key travels in
  // a header.
  EXPECT_EQ(journal.Texts("http")[0], "POST " + shared.urlSuffix +
                                          R"( {"request":"registerDevice", "DeviceId":"dev-42", "OS":"Android OS 13 / API-33"} -> 200)");
  for (const auto& entry : journal.Entries()) EXPECT_EQ(entry.text.find(kKey), std::string::npos) << entry.text;
}

// The app's own sender against the real content server over verified HTTPS:
// the body the app writes is one the server accepts and stores as sent, and a
// report under another key is refused and leaves nothing behind.
TEST(WebServicesManagerWithContentServer, StoresAReportUnderTheKeyAndRefusesAnyOther) {
  testing::ContentServerHost env;
  WebServicesManager manager = WebServicesManagerFor(env.world());
  // Same server, different key, so a refusal can only come from the key.
  const auto otherKey = WebServicesManager::Shared::Configure(env.server().baseUrl(), Secret(kKey));
  WebServicesManager wrongKey(otherKey, env.world().Require<HttpClient>(), env.world().device(), env.world().log());

  // The refused report goes first: the store must be empty afterwards, and the later total of 1
  // then belongs to the accepted one.
  wrongKey.SendStatisticalData2WS("videoFollow", "t-1", "", "", "", "1", "", "");
  ASSERT_TRUE(env.Settle());
  EXPECT_TRUE(env.server().StoredReports().empty());

  manager.SendStatisticalData2WS("videoFollow", "t-1", "", "", "", "1", "", "");
  ASSERT_TRUE(env.Settle());
  const auto reports = env.server().StoredReports();
  ASSERT_EQ(reports.size(), 1u);
  const std::string device = env.world().device().identity().uniqueIdentifier;
  EXPECT_EQ(reports[0].body, R"({"request":"videoFollow", "DeviceId":")" + device +
                                 R"(", "IdMarker":"t-1", "VideoFollow":"true", "VideoFollowView":"1"})");
  EXPECT_EQ(reports[0].members, (std::vector<server::ReportMember>{{"request", "videoFollow"},
                                                                   {"DeviceId", device},
                                                                   {"IdMarker", "t-1"},
                                                                   {"VideoFollow", "true"},
                                                                   {"VideoFollowView", "1"}}));
  // Each reply text is logged as received, the refusal with its line break.
  EXPECT_EQ(env.world().log().Lines(), (std::vector<std::string>{"22Il web service ha risposto: unauthorized\n",
                                                                 "22Il web service ha risposto: OK"}));
}

}  // namespace
}  // namespace orvella
