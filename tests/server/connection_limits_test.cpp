/*
 * Puts idle, slow and surplus connections on the server and checks that ordinary requests are
 * still answered. The fixture restarts the server with a chosen connection limit and request time,
 * and RawConnection supplies peers that stop at any stage: before the handshake, after it, or in
 * the middle of a request. Most tests end with a normal GET, which shows that the server is still
 * working after the strain.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tests/server/raw_connection.h"
#include "tests/server/server_test.h"

namespace orvella::server::testing {
namespace {

using namespace std::chrono_literals;

class ConnectionLimits : public ServerTest {
 protected:
  // The limits are handed over when the server is constructed, so a new server replaces the
  // fixture's. Call this instead of Start, and before OpenIdle, which reads the port from server_.
  ContentServer& StartWith(std::size_t maxConnections, std::chrono::milliseconds requestTime) {
    auto options = Options();
    options.maxConnections = maxConnections;
    options.requestTime = requestTime;
    server_ = std::make_unique<ContentServer>(options);
    server_->Start();
    return *server_;
  }

  // The connections last as long as the returned vector, so the caller must keep it; clearing it
  // is how a test lets the peers leave.
  std::vector<std::unique_ptr<RawConnection>> OpenIdle(int count) {
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < count; ++i) idle.push_back(std::make_unique<RawConnection>(server_->port()));
    return idle;
  }

  // Workers free up in the background once their peers have gone.
  httplib::Result GetWhenServed(const std::string& path) {
    // A refused connection gives an empty result, so a new client tries again until one is
    // answered. After 10 s the last failure is returned, and the caller can print its error.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
      auto res = Client()->Get(path);
      if (res || std::chrono::steady_clock::now() > deadline) return res;
    }
  }
};

TEST_F(ConnectionLimits, TwoHundredIdleConnectionsDoNotHoldBackANormalRequest) {
  Write("a.txt", "a");
  Start();
  const auto idle = OpenIdle(200);
  const auto started = std::chrono::steady_clock::now();
  const auto res = Client()->Get("/a.txt");  // the client waits up to 10 s
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->body, "a");
  // The time is printed and not asserted, since it depends on the machine; the hard bound is the
  // client's own timeout.
  std::cout << "[ figure ] answer with 200 idle connections open: " << took.count() << " us\n";
}

TEST_F(ConnectionLimits, AConnectionWhoseRequestIsNotInWithinTheTimeAllowedIsCut) {
  Write("a.txt", "a");
  StartWith(16, 300ms);
  // Announces a body of 4096 bytes. The trickle below has just that many but sends them one by
  // one, so the 300 ms run out long before the request is complete.
  const std::string post = std::string("POST /stats/login.php HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer") +
                           kStatsKey + "\r\nContent-Length: 4096\r\n\r\n";
  struct Case {
    const char* name;
    bool handshake;
    std::string head;     // sent at once
    std::string trickle;  // then one byte at a time, far slower than the time allowed
  };
  const Case cases[] = {
      {"sends nothing", false, "", ""},
      {"handshakes and sends nothing", true, "", ""},
      {"trickles its headers", true, "GET /a.txt HTTP/1.1\r\n", std::string(400, 'X')},
      {"trickles its body", true, post, std::string(4096, '{')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection connection(server_->port());
    // Without this step the server is left waiting for the TLS handshake itself, which has to fall
    // under the time limit too.
    if (c.handshake) {
      ASSERT_TRUE(connection.Handshake(server_->caFile()));
    }
    ASSERT_TRUE(connection.Send(c.head));
    if (c.trickle.empty())
      EXPECT_TRUE(connection.ClosedByServer(10s));
    else
      EXPECT_TRUE(connection.TrickleUntilClosed(c.trickle));
  }
  const auto res = Client()->Get("/a.txt");
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->body, "a");
  // The cut-off POST carried a valid key, so an entry here would mean that an unfinished body had
  // been stored.
  EXPECT_TRUE(server_->StoredReports().empty());
}

TEST_F(ConnectionLimits, AConnectionBeyondTheLimitIsRefusedAtOnceAndServedAgainOnceOthersLeave) {
  Write("a.txt", "a");
  // The time allowed is far beyond the wait below: only a refusal closes the extra one in time.
  StartWith(3, 60s);
  // Takes up the whole limit of 3 before the extra connection arrives.
  auto idle = OpenIdle(3);
  RawConnection extra(server_->port());
  EXPECT_TRUE(extra.ClosedByServer(10s));
  idle.clear();
  const auto res = GetWhenServed("/a.txt");
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->body, "a");
}

TEST_F(ConnectionLimits, StopDoesNotWaitForIdleConnections) {
  Write("a.txt", "a");
  StartWith(16, 60s);
  const auto idle = OpenIdle(5);
  RawConnection handshaken(server_->port());
  ASSERT_TRUE(handshaken.Handshake(server_->caFile()));
  // Runs on another thread so that the wait can be bounded: 10 s is well under the 60 s request
  // time, so a Stop that sat out the idle connections would be noticed.
  auto stopped = std::async(std::launch::async, [this] { server_->Stop(); });
  ASSERT_EQ(stopped.wait_for(10s), std::future_status::ready) << "Stop waits for the idle connections";
  EXPECT_TRUE(handshaken.ClosedByServer(1s));
  // The same object must be able to start again after a stop.
  server_->Start();
  const auto res = Client()->Get("/a.txt");
  ASSERT_TRUE(res) << httplib::to_string(res.error());
}

}  // namespace
}  // namespace orvella::server::testing
