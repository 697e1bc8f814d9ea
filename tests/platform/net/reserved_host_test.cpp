/*
 * Covers the check for host names under the invalid domain, first as a function on address strings
 * and then through the client, which must fail such a request itself. The last test compares the
 * failure kinds a caller can tell apart.
 */
#include "platform/net/reserved_host.h"

#include <gtest/gtest.h>

#include "net_fixture.h"
#include "unused_port.h"

namespace orvella::testing {
namespace {

TEST(ReservedHostTest, OnlyNamesInTheInvalidDomainAreReserved) {
  struct Case {
    const char* url;
    std::optional<std::string> host;
  };
  // The last label decides, in any case and with or without a final dot, so "notinvalid" does not
  // count. The host comes back as written, without its port.
  const Case cases[] = {
      {"https://pages.orvella.invalid/a.html", "pages.orvella.invalid"},
      {"http://INVALID/", "INVALID"},
      {"http://x.Invalid.:8080/p", "x.Invalid."},
      {"https://invalid.example.org/", std::nullopt},
      {"https://notinvalid/", std::nullopt},
      {"http://127.0.0.1:80/", std::nullopt},
      {"not a url", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(ReservedInvalidHost(c.url), c.host);
  }
}

TEST_F(NetTest, ARequestToAReservedNameFailsAsHostNotFoundWithoutTraffic) {
  HttpResponse seen;
  // Starts from a different value, so the expected kind can only come from the callback.
  seen.failure = TransportFailure::None;
  client->Send({.url = "https://cdn.orvella.invalid/x.xml"}, [&](const HttpResponse& r) { seen = r; });
  client->DeliverCompleted();  // answered at once, nothing went to the worker
  EXPECT_FALSE(seen.hasResponse);
  EXPECT_EQ(seen.failure, TransportFailure::HostNotFound);
  EXPECT_EQ(seen.error, "Could not resolve host: cdn.orvella.invalid");
}

TEST_F(NetTest, FailuresSayWhatKindTheyAre) {
  HttpResponse refused, offline;
  client->Send({.url = UnreachableUrl("/x")}, [&](const HttpResponse& r) { refused = r; });
  Settle();
  // Set only after the first request has settled; otherwise that one could fail as offline too.
  phone.SetReachability(Reachability::None);
  client->Send({.url = Url("/hello")}, [&](const HttpResponse& r) { offline = r; });
  client->DeliverCompleted();
  EXPECT_EQ(refused.failure, TransportFailure::Other);
  EXPECT_EQ(offline.failure, TransportFailure::Offline);
}

}  // namespace
}  // namespace orvella::testing
