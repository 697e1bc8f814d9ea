#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/lib/notification_store.h"
#include "server/lib/recognition_query_store.h"
#include "server/lib/statistics_store.h"

namespace httplib {
class SSLServer;
}

namespace orvella {
class TempFolder;
}

namespace orvella::server {

class ConnectionWatch;
class Database;
class RecoIndex;

struct ContentServerOptions {
  int port = 0;                          // 0 picks a free port
  std::string bindAddress = "127.0.0.1";
  std::filesystem::path contentDir;      // required
  // An SQLite file, a "postgresql://" URL, or empty: in memory, gone with the server.
  std::string database;
  // The address clients reach the server by when it sits behind a proxy,
  // put in for "${BASE_URL}"; empty: baseUrl().
  std::string publicUrl;
  std::string statisticsKey;             // empty: every statistics report is refused
  std::string recoKey;                   // empty: recognition is off (targets/targets.index is its data)
  std::string pushAppId;                 // empty app id or key: every push request is refused
  std::string pushKey;
  std::string adminKey;                  // for /admin/notify; empty: one is made up at the first Start
  std::filesystem::path certFile;        // give both or neither; neither makes a certificate
  std::filesystem::path keyFile;
  std::filesystem::path certDir;         // where a made certificate goes; empty: a temp folder
  // Connections served at once, each on a worker of its own; one more is
  // refused at once instead of waiting for a worker.
  std::size_t maxConnections = 512;
  // Time a connection has for its TLS handshake and its whole request;
  // one that is slower, idle or trickling, is cut.
  std::chrono::milliseconds requestTime{5000};
  // One line per request: method, path (never the query) and status.
  std::function<void(const std::string&)> log;
};

// The app's peer: serves a content folder over HTTPS, answers the
// statistics and push web services from SQLite and recognises camera
// frames against the folder's target index (reco_routes.h). Hostile peers are bounded:
// a connection has requestTime for its request, at most maxConnections are
// served at once, each answers one request, and no body over 64 KiB is
// read (request_guard.h).
// Its records go to SQLite or PostgreSQL (database.h) and it keeps no other
// state beyond its settings, so several serve one folder and one PostgreSQL
// store behind a proxy (server/deploy/).
class ContentServer {
 public:
  explicit ContentServer(ContentServerOptions options);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Starts listening; does nothing when already listening. After Stop it
  // listens again on the same port with the same certificate and data, so
  // baseUrl() stays valid. Throws std::runtime_error with a message when it
  // cannot start (content folder missing, bad certificate, port taken, a
  // damaged target index).
  void Start();
  // Closes the listening socket: new connections are refused. The stored
  // reports and notifications stay.
  void Stop();
  // "Server down" (true) and "server up" (false) for scenarios.
  void SetRefusing(bool refusing);

  bool running() const { return server_ != nullptr; }
  int port() const { return port_; }
  std::string baseUrl() const;  // "https://127.0.0.1:PORT" for a loopback or wildcard bind
  // The file a client trusts: the made authority, or the given certificate.
  const std::filesystem::path& caFile() const { return caFile_; }
  // The admin key in force, valid after the first Start; made up when the
  // options gave none (adminKeyMadeUp()).
  const std::string& adminKey() const { return adminKey_; }
  bool adminKeyMadeUp() const { return options_.adminKey.empty(); }

  // Data access for tests and the command line; valid after the first Start.
  std::vector<StoredReport> StoredReports();
  std::string AddNotification(const std::string& device, const std::string& text);
  std::vector<Notification> Notifications(const std::string& device);
  std::vector<StoredRecognitionQuery> RecognitionQueries();

 private:
  void Prepare();
  void Listen();
  void RequireStarted() const;

  ContentServerOptions options_;
  std::filesystem::path root_;
  std::unique_ptr<TempFolder> certFolder_;
  std::filesystem::path certFile_, keyFile_, caFile_;
  std::string adminKey_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<StatisticsStore> statistics_;
  std::unique_ptr<NotificationStore> notifications_;
  std::unique_ptr<RecognitionQueryStore> recognitionQueries_;
  std::unique_ptr<RecoIndex> reco_;  // null: the folder has no target index
  int port_ = 0;
  std::unique_ptr<httplib::SSLServer> server_;
  // Hooked into server_'s TLS context: ends before it, after its connections.
  std::unique_ptr<ConnectionWatch> watch_;
  std::thread listener_;
  std::atomic<bool> listenerEnded_{false};
};

}  // namespace orvella::server
