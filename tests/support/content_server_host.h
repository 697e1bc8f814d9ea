#pragma once
// An app world beside the real content server, in-process on 127.0.0.1.
// Header-only: only the test programs that link the server library use it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "platform/engine/world.h"
#include "platform/net/http_client.h"
#include "server/lib/certificate.h"
#include "server/lib/content_server.h"
#include "services/web_services_manager.h"
#include "tests/support/http_settle.h"
#include "tests/support/test_host.h"
#include "tests/support/zip_writer.h"

namespace orvella::testing {

class ContentServerHost {
 public:
  static constexpr const char* kStatisticsKey = "5d2e7c1a-8b3f-4e6d-9a0c-1f2e3d4c5b6a";
  // The push web service's; the key is Base64 with "+" and "/", as a real one may be.
  static constexpr const char* kPushAppId = "3b9f6c2e-1d4a-4e8b-9c7f-6a5d4e3c2b1a";
  static constexpr const char* kPushKey = "Zm9+cHVzaC/rZXkrd2l0aC9zbGFzaGVzK2FuZC9wbHVzZXMr";

  // `http` with the trust set to the server's authority; tests shorten its
  // time limits to meet a slow server quickly.
  explicit ContentServerHost(HttpSettings http = {})
      : certificate_(server::MakeSelfSignedCertificate(certificates_.path())), server_(Options()) {
    server_.Start();
    http.caFile = certificate_.caFile.string();
    // The client journals into the world's journal and goes offline with its device.
    http_ = std::make_unique<HttpClient>(http, world().journal(), world().device());
    world().SetService<HttpClient>(http_.get());
    world().AddFrameHook(FramePhase::Events, [this] { http_->DeliverCompleted(); });
    world().ClassState<WebServicesManager::Shared>() =
        WebServicesManager::Shared::Configure(server_.baseUrl(), Secret(kStatisticsKey));
  }
  ~ContentServerHost() {
    world().UnloadScene();  // components' requests go before the client
    http_.reset();
  }

  World& world() { return host_.world(); }
  TestHost& host() { return host_; }
  server::ContentServer& server() { return server_; }
  // The server's certificate, for another test server the client should trust.
  const server::CertificateFiles& certificate() const { return certificate_; }
  HttpClient& http() { return *http_; }
  const std::filesystem::path& storage() const { return host_.storage(); }

  // "https://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const { return server_.baseUrl() + path; }

  // A file the server serves at `path` (beginning with "/").
  void Serve(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = content_.path() / path.substr(1);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  void ServeZip(const std::string& path, const std::vector<ZipEntryToWrite>& entries) {
    const std::filesystem::path file = content_.path() / path.substr(1);
    std::filesystem::create_directories(file.parent_path());
    WriteZipArchive(file, entries);
  }

  // Lets every request under way finish in the background, then steps the
  // frame that delivers them and resumes their tasks.
  bool Settle(int frames = 1) {
    if (!Settled(*http_)) return false;
    host_.Step(frames);
    return true;
  }

  // The "http" journal lines: "GET URL -> OUTCOME".
  std::vector<std::string> Requests() { return world().journal().Texts("http"); }

 private:
  server::ContentServerOptions Options() {
    std::filesystem::create_directories(content_.path());
    server::ContentServerOptions options;
    options.contentDir = content_.path();
    options.certFile = certificate_.certFile;
    options.keyFile = certificate_.keyFile;
    options.statisticsKey = kStatisticsKey;
    options.pushAppId = kPushAppId;
    options.pushKey = kPushKey;
    return options;
  }
  TempFolder content_;
  TempFolder certificates_;
  server::CertificateFiles certificate_;
  server::ContentServer server_;
  TestHost host_;
  std::unique_ptr<HttpClient> http_;
};

}  // namespace orvella::testing
