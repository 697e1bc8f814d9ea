/*
 * Starts an https server with a self-signed certificate and requests the same page twice, with a
 * new client each time. The clients differ only in the authority file they are given, so the
 * outcome depends on the certificate check alone.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <optional>

#include "platform/engine/temp_folder.h"
#include "platform/engine/simulated_device.h"
#include "platform/net/http_client.h"
#include "server/lib/certificate.h"
#include "server_thread.h"
#include "tests/support/http_settle.h"

namespace orvella::testing {
namespace {

TEST(HttpClientTls, VerifiesThePeerAgainstTheConfiguredAuthority) {
  const TempFolder folder;
  const std::filesystem::path& dir = folder.path();
  const auto served = server::MakeSelfSignedCertificate(dir / "served");
  // Made in the same way as the served certificate but unrelated to it, so trusting this one must
  // not make the server acceptable.
  const auto stranger = server::MakeSelfSignedCertificate(dir / "stranger");
  httplib::SSLServer server(served.certFile.c_str(), served.keyFile.c_str());
  server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
  ServerThread thread(server, "https");

  struct Case {
    std::filesystem::path caFile;
    bool accepted;
  };
  for (const Case& c : {Case{served.caFile, true}, Case{stranger.caFile, false}}) {
    Journal journal;
    SimulatedDevice phone;
    Device device(journal, phone);
    HttpClient client(HttpSettings{.caFile = c.caFile.string()}, journal, device);
    std::optional<HttpResponse> got;
    client.Send({.url = thread.Url("/hello")}, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(Settled(client));
    client.DeliverCompleted();
    ASSERT_TRUE(got) << c.caFile;
    EXPECT_EQ(got->hasResponse, c.accepted) << c.caFile;
    if (c.accepted) {
      EXPECT_EQ(got->body, "secure");
    } else {
      // Looks for one word only, which keeps the test independent of the full error text but still
      // rules out an unrelated failure such as a refused connection.
      EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
    }
  }
}

}  // namespace
}  // namespace orvella::testing
