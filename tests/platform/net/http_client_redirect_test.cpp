/*
 * Runs one https and one http server locally and sends the client to routes that redirect within
 * or between them. Each case ends either in the body of the https target or in one fixed refusal
 * text. The route handlers read the base addresses by reference, so both servers must be running
 * and both strings filled before the first request goes out.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <optional>
#include <string>

#include "platform/engine/temp_folder.h"
#include "platform/engine/simulated_device.h"
#include "platform/net/http_client.h"
#include "server/lib/certificate.h"
#include "server_thread.h"

namespace orvella::testing {
namespace {

// A request that carries a key must never go on in clear text: an https
// server that redirects to http gets an error, and the http server is never
// reached. Redirects between https addresses still work.
TEST(HttpClientRedirect, FollowsRedirectsToHttpsOnly) {
  TempFolder dir;
  const auto certificate = server::MakeSelfSignedCertificate(dir.path() / "served");
  httplib::SSLServer secure(certificate.certFile.c_str(), certificate.keyFile.c_str());
  httplib::Server plain;
  // Atomic because the handler raises it on a server thread while the test thread reads it.
  std::atomic<int> plainHits = 0;
  std::string secureBase, plainBase;  // set below, before any request

  secure.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
  secure.Get("/to-https", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(secureBase + "/hello"); });
  secure.Get("/to-http", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(plainBase + "/hello"); });
  secure.Get("/to-http-301", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(plainBase + "/hello", 301);
  });
  // The first hop is allowed and the second is not, so this fails if only the first redirect is
  // checked.
  secure.Get("/via-https-to-http", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(secureBase + "/to-http");
  });
  plain.Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
    ++plainHits;
    res.set_content("clear", "text/plain");
  });
  // Starting in clear text does not earn an exception: http to http is refused as well. This hit
  // is not counted, only one on /hello is.
  plain.Get("/to-http", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(plainBase + "/hello"); });
  // Declared after the servers and the strings, so the threads are stopped and joined before
  // anything the handlers use is destroyed.
  ServerThread secureThread(secure, "https");
  ServerThread plainThread(plain, "http");
  secureBase = secureThread.Url("");
  plainBase = plainThread.Url("");

  struct Case {
    std::string url;
    std::optional<std::string> body;  // none: an error without response
  };
  const Case cases[] = {
      {secureBase + "/to-https", "secure"},
      {secureBase + "/to-http", std::nullopt},
      {secureBase + "/to-http-301", std::nullopt},
      {secureBase + "/via-https-to-http", std::nullopt},
      {plainBase + "/to-http", std::nullopt},
  };
  Journal journal;
  SimulatedDevice phone;
  Device device(journal, phone);
  // Trusting the served certificate leaves the redirect rule as the only expected reason for an
  // error.
  HttpClient client(HttpSettings{.caFile = certificate.caFile.string()}, journal, device);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::optional<HttpResponse> got;
    client.Send({.url = c.url, .headers = {{"Authorization", "Bearer key"}}}, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(client.WaitUntilSettled(10));
    // Runs the callback on this thread, so got needs no lock.
    client.DeliverCompleted();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->hasResponse, c.body.has_value()) << got->error;
    if (c.body) {
      EXPECT_EQ(got->body, *c.body);
    } else {
      EXPECT_EQ(got->error, "redirect refused: only https addresses are followed");
    }
  }
  EXPECT_EQ(plainHits, 0);
}

}  // namespace
}  // namespace orvella::testing
