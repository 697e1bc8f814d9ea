#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace orvella::server {

// Watches the connections of one TLS server from the start of their
// handshake until their request has been read: a connection that has not
// sent its whole request (handshake, request line, headers and body)
// within requestTime is cut, whether it sends nothing or trickles bytes.
// It hooks the server's TLS context (SSL_CTX*) for as long as it lives, so
// it must outlive every connection of that context. Thread-safe; cutting
// shuts the socket down, which ends the worker's reads at once.
class ConnectionWatch {
 public:
  ConnectionWatch(void* sslContext, std::chrono::milliseconds requestTime);
  ~ConnectionWatch();
  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

  // The request line and headers of this connection (SSL*) are in and its
  // handler is about to run: a stopping server lets it finish (its deadline
  // still bounds the body) instead of cutting it after it may have acted.
  // False when the connection was cut already: its body may still sit read
  // in the TLS layer, but no answer can go out, so the handler must not act.
  bool RequestRouted(const void* ssl);
  // The request of this connection has been read: no deadline any more.
  void RequestRead(const void* ssl);
  // Runs a connection's job so that the connection closes at the start of
  // its handshake: how a connection beyond the limit is refused. Quick: the
  // handshake fails without waiting for the peer.
  void RunRefused(const std::function<void()>& connection);
  // For a stopping server: cuts every connection still waiting for its
  // request that has not reached its handler, and refuses the ones that
  // start after this.
  void CutWaiting();

  // Called from the TLS hooks.
  void Admit(const void* ssl);
  void Forget(const void* ssl);

 private:
  using Clock = std::chrono::steady_clock;
  struct Connection {
    int socket;
    Clock::time_point deadline;
    bool waiting;  // for its request
    bool routed = false;
    bool cut = false;
  };

  static void Cut(Connection& connection);

  void* const context_;
  const std::chrono::milliseconds requestTime_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_map<const void*, Connection> connections_;
  // Deadlines in the order they fall (all are admission time + requestTime_).
  std::deque<std::pair<Clock::time_point, const void*>> deadlines_;
  bool refusing_ = false;
  bool ending_ = false;
  std::thread watcher_;
};

}  // namespace orvella::server
