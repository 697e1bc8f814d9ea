#include "tests/server/server_test.h"

#include <fstream>

namespace orvella::server::testing {

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::unique_ptr<httplib::SSLClient> TrustingClient(const ContentServer& server) {
  auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server.port());
  client->set_ca_cert_path(server.caFile().c_str());
  client->enable_server_certificate_verification(true);
  client->set_connection_timeout(10);
  client->set_read_timeout(10);
  return client;
}

ServerTest::ServerTest() : content_(temp_.path() / "content") { std::filesystem::create_directories(content_); }

ContentServerOptions ServerTest::Options() {
  ContentServerOptions options;
  options.contentDir = content_;
  options.statisticsKey = kStatsKey;
  options.pushAppId = kPushAppId;
  options.pushKey = kPushKey;
  options.certDir = temp_.path() / "certs";
  options.database = database_;
  options.log = [this](const std::string& line) {
    std::lock_guard lock(logMutex_);
    log_.push_back(line);
  };
  return options;
}

ContentServer& ServerTest::Start() {
  server_ = std::make_unique<ContentServer>(Options());
  server_->Start();
  return *server_;
}

std::vector<std::string> ServerTest::LogLines() {
  std::lock_guard lock(logMutex_);
  return log_;
}

}  // namespace orvella::server::testing
