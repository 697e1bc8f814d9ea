/*
 * Drives the client through the fixture's local server, a raw recording peer or a port nobody
 * listens on. A request passes through three stages: Send starts it, the background finishes it,
 * and DeliverCompleted runs its callback on the calling thread. Settle joins the last two, while
 * tests about timing call Settled and DeliverCompleted separately. The journal is checked too,
 * since each request leaves one line there with its outcome.
 */
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "net_fixture.h"
#include "raw_http_server.h"
#include "tests/support/http_settle.h"
#include "unused_port.h"

namespace orvella::testing {
namespace {

using HttpClientTest = NetTest;

// A 404 is still a response: hasResponse is true and error stays empty. The /binary body contains
// a zero byte, so it would come back short if it were handled as a C string.
TEST_F(HttpClientTest, GetReportsStatusStatusLineAndBody) {
  struct Case {
    std::string path;
    long status;
    std::string statusLine;
    std::string body;
  };
  const Case cases[] = {
      {"/hello", 200, "HTTP/1.1 200 OK", "hello world"},
      {"/binary", 200, "HTTP/1.1 200 OK", AllBytes()},
      {"/missing", 404, "HTTP/1.1 404 Not Found", ""},
  };
  for (const Case& c : cases) {
    std::optional<HttpResponse> got;
    client->Send({.url = Url(c.path)}, [&](const HttpResponse& r) { got = r; });
    Settle();
    ASSERT_TRUE(got) << c.path;
    EXPECT_TRUE(got->hasResponse) << c.path;
    EXPECT_EQ(got->status, c.status) << c.path;
    EXPECT_EQ(got->statusLine, c.statusLine) << c.path;
    EXPECT_EQ(got->body, c.body) << c.path;
    EXPECT_EQ(got->error, "") << c.path;
  }
}

TEST_F(HttpClientTest, PostSendsHeadersInTheirOrderAndTheBodyAsGiven) {
  RawHttpServer peer;
  const HeaderList headers = {
      {"X-First", "1"}, {"Content-Type", "application/json"}, {"Authorization", "Bearer abc"}, {"X-Last", "z"}};
  // Mixes an escaped character, the same character as raw UTF-8 and a trailing line break, so
  // re-encoding or trimming the body would show up.
  const std::string body = "{\"name\":\"caf\\u00e8\", \"raw\":\"\xc3\xa8\"}\r\n";
  // A null callback is allowed; the request is sent all the same.
  client->Send({.method = "POST", .url = peer.Url("/stats/login.php"), .headers = headers, .body = body}, nullptr);
  Settle();

  auto requests = peer.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].requestLine, "POST /stats/login.php HTTP/1.1");
  HeaderList ours;
  // The client may add headers of its own, such as Host. Only those equal to a given header are
  // kept, in arrival order, so the comparison tests both presence and order.
  std::copy_if(requests[0].headers.begin(), requests[0].headers.end(), std::back_inserter(ours),
               [&](const auto& h) { return std::find(headers.begin(), headers.end(), h) != headers.end(); });
  EXPECT_EQ(ours, headers);
  EXPECT_EQ(requests[0].body, body);
}

TEST_F(HttpClientTest, CompletionRunsOnlyInDeliverCompletedOnTheCallingThread) {
  int calls = 0;
  std::thread::id ranOn;
  client->Send({.url = Url("/hello")}, [&](const HttpResponse&) {
    ++calls;
    ranOn = std::this_thread::get_id();
  });
  ASSERT_TRUE(Settled(*client));
  EXPECT_EQ(calls, 0);
  // A request that has finished in the background still counts as in flight until its callback has
  // been delivered.
  EXPECT_EQ(client->InFlight(), 1u);

  client->DeliverCompleted();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(client->InFlight(), 0u);

  // A second delivery must not run the same callback again.
  client->DeliverCompleted();
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CancelledRequestNeverCompletes) {
  // Once while the server still holds the request, once after the background
  // has finished it but before the frame delivered it.
  for (std::string path : {"/slow", "/hello"}) {
    bool called = false;
    RequestId id = client->Send({.url = Url(path)}, [&](const HttpResponse&) { called = true; });
    // Only /hello is awaited here. Waiting for /slow would last until its gate times out, and the
    // case needs the request to be still open.
    if (path == "/hello") {
      ASSERT_TRUE(Settled(*client));
    }
    client->Cancel(id);
    EXPECT_EQ(client->InFlight(), 0u) << path;
    Settle();  // a dropped transfer settles without waiting for the server
    EXPECT_FALSE(called) << path;
    EXPECT_EQ(journal.Texts("http").back(), "GET " + Url(path) + " -> cancelled");
  }
  // Nothing released the gate, so an answer here would mean that Settle had sat through the
  // server's ten seconds.
  EXPECT_FALSE(SlowAnswered());
}

TEST_F(HttpClientTest, DestroyingTheClientDropsRequestsWithoutWaitingForThem) {
  bool called = false;
  client->Send({.url = Url("/slow")}, [&](const HttpResponse&) { called = true; });
  // The callback's target is still alive at this point, so a call made during destruction would be
  // noticed. SlowAnswered then shows that the destructor did not wait for the server.
  client.reset();
  EXPECT_FALSE(SlowAnswered());
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, OfflineDeviceFailsAtOnceWithoutTraffic) {
  RawHttpServer peer;
  phone.SetReachability(Reachability::None);
  std::optional<HttpResponse> got;
  client->Send({.method = "POST", .url = peer.Url("/push/push.php"), .body = "menu=1"},
               [&](const HttpResponse& r) { got = r; });
  // Even an immediate failure is not reported from inside Send; the callback waits for
  // DeliverCompleted, as with any other result.
  EXPECT_FALSE(got);
  client->DeliverCompleted();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->hasResponse);
  EXPECT_EQ(got->error, "offline");
  EXPECT_TRUE(peer.Requests().empty());
  EXPECT_EQ(journal.Texts("http"), std::vector<std::string>{"POST " + peer.Url("/push/push.php") + " menu=1 -> error offline"});
}

TEST_F(HttpClientTest, RefusedConnectionIsAnErrorWithoutResponse) {
  const std::string url = UnreachableUrl("/hello");
  std::optional<HttpResponse> got;
  client->Send({.url = url}, [&](const HttpResponse& r) { got = r; });
  Settle();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->hasResponse);
  EXPECT_EQ(got->status, 0);
  EXPECT_NE(got->error, "");
  // The error text is not fixed by the test, so the expected line is built from the text the
  // callback received.
  EXPECT_EQ(journal.Texts("http"), std::vector<std::string>{"GET " + url + " -> error " + got->error});
}

// Masking has to work in a query string, where the fragment after it survives, and in a form body,
// even when no content type is given. The key in the Authorization header must not reach the
// journal at all, which the JSON case shows by expecting only the method, address, body and
// status.
TEST_F(HttpClientTest, JournalShowsEachRequestWithItsSecretsMasked) {
  RawHttpServer peer;
  const std::string url = peer.Url("/push/push.php");
  struct Case {
    HttpRequest request;
    std::string line;
  };
  const Case cases[] = {
      {{.url = url + "?app_id=a&authorization=KEY1&DeviceUniqueId=d#top"},
       "GET " + url + "?app_id=a&authorization=***&DeviceUniqueId=d#top -> 200"},
      {{.method = "POST", .url = url, .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
        .body = "menu=1&app_id=a&authorization=KEY2%2B%3D&DeviceUniqueId=d"},
       "POST " + url + " menu=1&app_id=a&authorization=***&DeviceUniqueId=d -> 200"},
      {{.method = "POST", .url = url, .body = "authorization=KEY3"}, "POST " + url + " authorization=*** -> 200"},
      {{.method = "POST", .url = url,
        .headers = {{"Content-Type", "application/json"}, {"Authorization", "BearerKEY4"}},
        .body = "{\"request\":\"registerDevice\"}"},
       "POST " + url + " {\"request\":\"registerDevice\"} -> 200"},
  };
  for (const Case& c : cases) client->Send(c.request, nullptr);
  Settle();

  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(c.line);
  auto lines = journal.Texts("http");
  // The requests are all started before any is awaited, so both lists are sorted and the order of
  // finishing does not matter.
  std::sort(lines.begin(), lines.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
  for (const auto& key : {"KEY1", "KEY2", "KEY3", "KEY4"}) EXPECT_FALSE(journal.Contains("http", key)) << key;
}

}  // namespace
}  // namespace orvella::testing
