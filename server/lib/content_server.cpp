#include "server/lib/content_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/engine/temp_folder.h"
#include "server/lib/admin_routes.h"
#include "server/lib/certificate.h"
#include "server/lib/connection_queue.h"
#include "server/lib/connection_watch.h"
#include "server/lib/content_routes.h"
#include "server/lib/database.h"
#include "server/lib/push_routes.h"
#include "server/lib/reco_index.h"
#include "server/lib/reco_routes.h"
#include "server/lib/request_guard.h"
#include "server/lib/request_log.h"
#include "server/lib/secret.h"
#include "server/lib/statistics_routes.h"

namespace orvella::server {
namespace {

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// httplib's default also sets SO_REUSEPORT, which would let a second server
// share a port that is already taken; address reuse alone is enough to
// listen again right after Stop.
void ReuseAddressOnly(socket_t sock) {
  int yes = 1;
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

std::filesystem::path ContentRoot(const std::filesystem::path& dir) {
  if (dir.empty()) Fail("no content folder given");
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) Fail("content folder missing: " + dir.string());
  const auto root = std::filesystem::canonical(dir, ec);
  if (ec) Fail("cannot open content folder " + dir.string() + ": " + ec.message());
  return root;
}

}  // namespace

ContentServer::ContentServer(ContentServerOptions options) : options_(std::move(options)) {}

ContentServer::~ContentServer() { Stop(); }

void ContentServer::Start() {
  if (running()) return;
  Prepare();
  Listen();
}

void ContentServer::Stop() {
  if (!server_) return;
  server_->stop();
  listener_.join();
  // Every connection has ended with the listener; the watch unhooks itself
  // from the TLS context, which must still be there.
  watch_.reset();
  server_.reset();
}

void ContentServer::SetRefusing(bool refusing) {
  if (refusing)
    Stop();
  else
    Start();
}

std::string ContentServer::baseUrl() const {
  std::string host = options_.bindAddress;
  if (host.empty() || host == "0.0.0.0" || host == "::") host = "127.0.0.1";
  if (host.find(':') != std::string::npos) host = "[" + host + "]";
  return "https://" + host + ":" + std::to_string(port_);
}

// The parts that outlive a Stop: checked and made on the first Start only.
void ContentServer::Prepare() {
  if (options_.port < 0 || options_.port > 65535) Fail("port out of range: " + std::to_string(options_.port));
  if (root_.empty()) root_ = ContentRoot(options_.contentDir);
  if (!reco_) reco_ = RecoIndex::Load(root_);
  if (adminKey_.empty()) adminKey_ = options_.adminKey.empty() ? MakeSecret() : options_.adminKey;

  if (caFile_.empty()) {
    if (options_.certFile.empty() != options_.keyFile.empty())
      Fail("give both a certificate file and its key file, or neither");
    if (!options_.certFile.empty()) {
      certFile_ = options_.certFile;
      keyFile_ = options_.keyFile;
      caFile_ = options_.certFile;
    } else {
      std::filesystem::path dir = options_.certDir;
      if (dir.empty()) {
        certFolder_ = std::make_unique<TempFolder>();
        dir = certFolder_->path();
      }
      const CertificateFiles made = MakeSelfSignedCertificate(dir);
      certFile_ = made.certFile;
      keyFile_ = made.keyFile;
      caFile_ = made.caFile;
    }
  }

  if (!db_) {
    auto db = OpenDatabase(options_.database);
    statistics_ = std::make_unique<StatisticsStore>(*db);
    notifications_ = std::make_unique<NotificationStore>(*db);
    recognitionQueries_ = std::make_unique<RecognitionQueryStore>(*db);
    db_ = std::move(db);
  }
}

void ContentServer::Listen() {
  auto server = std::make_unique<httplib::SSLServer>(certFile_.c_str(), keyFile_.c_str());
  if (!server->is_valid())
    Fail("cannot use certificate " + certFile_.string() + " with key " + keyFile_.string());
  socket_t listening = INVALID_SOCKET;
  server->set_socket_options([&listening](socket_t sock) {
    ReuseAddressOnly(sock);
    listening = sock;  // the last one offered is the one that binds
  });
  // Stop waits for the connections under way: answer each connection once,
  // so none lingers between requests, and "server down" is prompt.
  server->set_keep_alive_max_count(1);
  // Headers and body go out in separate writes: without this a peer that
  // delays its ACKs (a proxy in front) waits 40 ms for each body.
  server->set_tcp_nodelay(true);
  server->set_keep_alive_timeout(2);
  server->set_read_timeout(options_.requestTime);
  auto watch = std::make_unique<ConnectionWatch>(server->ssl_context(), options_.requestTime);
  server->new_task_queue = [max = options_.maxConnections, w = watch.get()] { return NewConnectionQueue(max, *w); };

  errno = 0;
  const int requested = port_ != 0 ? port_ : options_.port;
  int bound = -1;
  if (requested == 0)
    bound = server->bind_to_any_port(options_.bindAddress);
  else if (server->bind_to_port(options_.bindAddress, requested))
    bound = requested;
  if (bound <= 0) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "cannot bind";
    Fail("cannot listen on " + options_.bindAddress + ":" + std::to_string(requested) + ": " + reason);
  }
  port_ = bound;
  // The library listens with a backlog of 5: a burst of connections would
  // wait for SYN retries a second apart. Take in as many as can be served.
  ::listen(listening, static_cast<int>(std::min<std::size_t>(options_.maxConnections, SOMAXCONN)));

  // Behind a proxy the addresses handed out are the proxy's.
  const std::string publicUrl = options_.publicUrl.empty() ? baseUrl() : options_.publicUrl;
  AddStatisticsRoutes(*server, *statistics_, options_.statisticsKey);
  AddRecoRoutes(*server, reco_.get(), options_.recoKey, publicUrl, *recognitionQueries_);
  AddPushRoutes(*server, *notifications_, {options_.pushAppId, options_.pushKey});
  AddAdminRoutes(*server, *notifications_, adminKey_);
  AddContentRoutes(*server, root_, publicUrl);
  AddRequestGuard(*server, *watch);
  AddRequestLog(*server, options_.log);

  listenerEnded_ = false;
  listener_ = std::thread([this, s = server.get()] {
    s->listen_after_bind();
    listenerEnded_ = true;
  });
  // stop() is ignored until the accept loop runs, so wait for it to begin.
  while (!server->is_running() && !listenerEnded_) std::this_thread::yield();
  if (listenerEnded_) {
    listener_.join();
    Fail("the listener on " + options_.bindAddress + ":" + std::to_string(port_) + " ended at once");
  }
  watch_ = std::move(watch);
  server_ = std::move(server);
}

void ContentServer::RequireStarted() const {
  if (!db_) throw std::logic_error("the content server has not been started");
}

std::vector<StoredReport> ContentServer::StoredReports() {
  RequireStarted();
  return statistics_->All();
}

std::vector<StoredRecognitionQuery> ContentServer::RecognitionQueries() {
  RequireStarted();
  return recognitionQueries_->All();
}

std::string ContentServer::AddNotification(const std::string& device, const std::string& text) {
  RequireStarted();
  return notifications_->Add(device, text);
}

std::vector<Notification> ContentServer::Notifications(const std::string& device) {
  RequireStarted();
  return notifications_->ForDevice(device);
}

}  // namespace orvella::server
