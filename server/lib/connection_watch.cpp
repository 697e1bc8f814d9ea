#include "server/lib/connection_watch.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

namespace orvella::server {
namespace {

// Set on the thread that runs a refused connection, read by its handshake.
thread_local bool refuseOnThisThread = false;

int ContextSlot() {
  static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return slot;
}

// OpenSSL calls this for every connection it frees, watched or not; the
// socket is still open then, so forgetting it here keeps a cut from ever
// reaching a reused descriptor.
void ForgetFreed(void* ssl, void* watch, CRYPTO_EX_DATA*, int, long, void*) {
  if (watch) static_cast<ConnectionWatch*>(watch)->Forget(ssl);
}

int ConnectionSlot() {
  static const int slot = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, ForgetFreed);
  return slot;
}

// The handshake starts before the first byte is read, so even a peer that
// sends nothing is under watch.
void OnTlsState(const SSL* ssl, int where, int) {
  if (!(where & SSL_CB_HANDSHAKE_START)) return;
  void* watch = SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ContextSlot());
  if (watch) static_cast<ConnectionWatch*>(watch)->Admit(ssl);
}

}  // namespace

ConnectionWatch::ConnectionWatch(void* sslContext, std::chrono::milliseconds requestTime)
    : context_(sslContext), requestTime_(requestTime) {
  auto* context = static_cast<SSL_CTX*>(context_);
  SSL_CTX_set_ex_data(context, ContextSlot(), this);
  SSL_CTX_set_info_callback(context, OnTlsState);
  // A renegotiation would be a second handshake on a connection already read.
  SSL_CTX_set_options(context, SSL_OP_NO_RENEGOTIATION);
  watcher_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!ending_) {
      if (deadlines_.empty()) {
        changed_.wait(lock);
        continue;
      }
      const auto [due, ssl] = deadlines_.front();
      if (Clock::now() < due) {
        changed_.wait_until(lock, due);
        continue;
      }
      deadlines_.pop_front();
      const auto found = connections_.find(ssl);
      // The same address may belong to a newer connection with a later deadline.
      if (found != connections_.end() && found->second.waiting && found->second.deadline == due)
        Cut(found->second);
    }
  });
}

ConnectionWatch::~ConnectionWatch() {
  auto* context = static_cast<SSL_CTX*>(context_);
  SSL_CTX_set_info_callback(context, nullptr);
  SSL_CTX_set_ex_data(context, ContextSlot(), nullptr);
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  watcher_.join();
}

void ConnectionWatch::Admit(const void* ssl) {
  auto* connectionSsl = const_cast<SSL*>(static_cast<const SSL*>(ssl));
  const int socket = SSL_get_fd(connectionSsl);
  std::lock_guard lock(mutex_);
  if (connections_.count(ssl)) return;
  Connection connection{socket, Clock::now() + requestTime_, true};
  if (refuseOnThisThread || refusing_) return Cut(connection);
  connections_.emplace(ssl, connection);
  deadlines_.emplace_back(connection.deadline, ssl);
  SSL_set_ex_data(connectionSsl, ConnectionSlot(), this);
  if (deadlines_.size() == 1) changed_.notify_all();
}

void ConnectionWatch::Forget(const void* ssl) {
  std::lock_guard lock(mutex_);
  connections_.erase(ssl);
}

bool ConnectionWatch::RequestRouted(const void* ssl) {
  std::lock_guard lock(mutex_);
  const auto found = connections_.find(ssl);
  if (found == connections_.end()) return true;
  if (found->second.cut) return false;
  found->second.routed = true;
  return true;
}

void ConnectionWatch::RequestRead(const void* ssl) {
  std::lock_guard lock(mutex_);
  const auto found = connections_.find(ssl);
  if (found != connections_.end()) found->second.waiting = false;
}

void ConnectionWatch::RunRefused(const std::function<void()>& connection) {
  refuseOnThisThread = true;
  connection();
  refuseOnThisThread = false;
}

void ConnectionWatch::CutWaiting() {
  std::lock_guard lock(mutex_);
  refusing_ = true;
  for (auto& [ssl, connection] : connections_)
    if (connection.waiting && !connection.routed) Cut(connection);
}

void ConnectionWatch::Cut(Connection& connection) {
  if (connection.socket >= 0) shutdown(connection.socket, SHUT_RDWR);
  connection.waiting = false;
  connection.cut = true;
}

}  // namespace orvella::server
