#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "server/lib/certificate.h"
#include "tests/server/server_test.h"

namespace orvella::server::testing {
namespace {

using Lifecycle = ServerTest;

std::string StartError(ContentServer& server) {
  try {
    server.Start();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST_F(Lifecycle, StartFailsWithAMessageForUnusableOptions) {
  WriteFile(temp_.path() / "plain-file", "x");
  WriteFile(temp_.path() / "junk.pem", "not a certificate");
  const CertificateFiles real = MakeSelfSignedCertificate(temp_.path() / "real");
  struct Case {
    const char* name;
    void (*change)(ContentServerOptions&, const std::filesystem::path& temp, const CertificateFiles& real);
    const char* message;
  };
  const Case cases[] = {
      {"no folder", [](auto& o, auto&, auto&) { o.contentDir.clear(); }, "no content folder"},
      {"missing folder", [](auto& o, auto& t, auto&) { o.contentDir = t / "nowhere"; }, "content folder missing"},
      {"file, not folder", [](auto& o, auto& t, auto&) { o.contentDir = t / "plain-file"; }, "content folder missing"},
      {"certificate without key", [](auto& o, auto&, auto& r) { o.certFile = r.certFile; }, "both a certificate"},
      {"bad certificate", [](auto& o, auto& t, auto& r) { o.certFile = t / "junk.pem"; o.keyFile = r.keyFile; },
       "cannot use certificate"},
      {"key of another certificate", [](auto& o, auto&, auto& r) { o.certFile = r.caFile; o.keyFile = r.keyFile; },
       "cannot use certificate"},
      {"bad port", [](auto& o, auto&, auto&) { o.port = 70000; }, "port out of range"},
      {"address not on this machine", [](auto& o, auto&, auto&) { o.bindAddress = "192.0.2.1"; }, "cannot listen"},
      {"unopenable database", [](auto& o, auto& t, auto&) { o.database = (t / "nowhere" / "db.sqlite").string(); },
       "database"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto options = Options();
    c.change(options, temp_.path(), real);
    ContentServer server(options);
    const std::string message = StartError(server);
    EXPECT_NE(message.find(c.message), std::string::npos) << "got: \"" << message << "\"";
    EXPECT_FALSE(server.running());
  }
}

TEST_F(Lifecycle, ATakenPortIsAClearError) {
  Start();
  auto options = Options();
  options.port = server_->port();
  options.certDir = temp_.path() / "second-certs";
  ContentServer second(options);
  const std::string message = StartError(second);
  EXPECT_NE(message.find("cannot listen on 127.0.0.1:" + std::to_string(server_->port())), std::string::npos)
      << message;
  // The first one is unharmed.
  Write("a.txt", "a");
  const auto res = Client()->Get("/a.txt");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
}

TEST_F(Lifecycle, DownRefusesConnectionsAndUpAnswersAtTheSameAddressAgain) {
  Write("a.txt", "a");
  Start();
  const std::string base = server_->baseUrl();
  const int port = server_->port();

  server_->SetRefusing(true);
  EXPECT_FALSE(server_->running());
  const auto refused = Client()->Get("/a.txt");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), httplib::Error::Connection);

  server_->SetRefusing(false);
  EXPECT_EQ(server_->port(), port);
  EXPECT_EQ(server_->baseUrl(), base);
  const auto res = Client()->Get("/a.txt");
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->body, "a");
}

TEST_F(Lifecycle, ConnectionsAreNotKeptOpenSoDownIsImmediate) {
  Write("a.txt", "a");
  Start();
  auto client = Client();
  client->set_keep_alive(true);
  const auto res = client->Get("/a.txt");
  ASSERT_TRUE(res);
  // An idle kept connection would hold Stop until it timed out.
  EXPECT_EQ(res->get_header_value("Connection"), "close");
  server_->Stop();
  EXPECT_FALSE(client->Get("/a.txt"));
}

TEST_F(Lifecycle, ADatabaseFileKeepsNotificationsAcrossServers) {
  auto options = Options();
  options.database = (temp_.path() / "server.sqlite").string();
  {
    ContentServer first(options);
    first.Start();
    first.AddNotification("dev-a", "kept");
  }
  ContentServer second(options);
  second.Start();
  const auto list = second.Notifications("dev-a");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].text, "kept");
}

TEST_F(Lifecycle, AGivenCertificateIsTheOneServed) {
  Write("a.txt", "a");
  const CertificateFiles given = MakeSelfSignedCertificate(temp_.path() / "given");
  auto options = Options();
  options.certFile = given.certFile;
  options.keyFile = given.keyFile;
  server_ = std::make_unique<ContentServer>(options);
  server_->Start();
  EXPECT_EQ(server_->caFile(), given.certFile);

  httplib::SSLClient client("127.0.0.1", server_->port());
  client.set_ca_cert_path(given.caFile.c_str());
  client.enable_server_certificate_verification(true);
  const auto res = client.Get("/a.txt");
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->body, "a");
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "certs")) << "no certificate should have been made";
}

}  // namespace
}  // namespace orvella::server::testing
