#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "server/lib/content_server.h"
#include "tests/server/shared_postgres.h"

namespace orvella::server::testing {

inline constexpr char kStatsKey[] = "6f1c2d3e-4a5b-4c6d-8e9f-0a1b2c3d4e5f";
inline constexpr char kPushAppId[] = "0e7d1b52-9c3a-4f8e-b6d2-5a4c3e2f1d0b";
// Base64 with "+" and "/", which a query carries unescaped.
inline constexpr char kPushKey[] = "q8+Rz/4Kd2t0PfX7+mWb1c9H/aUe3LsNvY6+oJxE2iQpZ/Tg";

void WriteFile(const std::filesystem::path& file, const std::string& bytes);

// A client that trusts only the server's authority and verifies the certificate.
std::unique_ptr<httplib::SSLClient> TrustingClient(const ContentServer& server);

// A content folder in a temp folder and a server over it with the test keys.
class ServerTest : public ::testing::Test {
 protected:
  ServerTest();
  // The server stops before the log its threads write to goes.
  ~ServerTest() override { server_.reset(); }

  void Write(const std::string& relative, const std::string& bytes) { WriteFile(content_ / relative, bytes); }
  ContentServerOptions Options();
  ContentServer& Start();
  std::unique_ptr<httplib::SSLClient> Client() { return TrustingClient(*server_); }
  std::vector<std::string> LogLines();

  TempFolder temp_;
  std::filesystem::path content_;
  std::unique_ptr<ContentServer> server_;
  std::string database_;  // the store the servers use; "" for one in memory

 private:
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

// The same route tests on each store engine: a fresh PostgreSQL database per
// test (skipped where none can run) or SQLite in memory.
class ServerOnEngine : public ServerTest, public ::testing::WithParamInterface<StoreEngine> {
 protected:
  void SetUp() override {
    if (GetParam() == StoreEngine::Sqlite) return;
    std::string why;
    const auto url = FreshPostgresDatabase(&why);
    if (!url) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
    database_ = *url;
  }
};

}  // namespace orvella::server::testing
