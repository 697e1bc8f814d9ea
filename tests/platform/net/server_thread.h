#pragma once
#include <httplib.h>

#include <string>
#include <thread>

namespace orvella::testing {

// Serves an httplib server (routes already set) on 127.0.0.1, on a port
// picked free, for the life of this object.
class ServerThread {
 public:
  explicit ServerThread(httplib::Server& server, std::string scheme = "http")
      : server_(server), scheme_(std::move(scheme)), port_(server.bind_to_any_port("127.0.0.1")) {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();  // stop() is a no-op before this
  }
  ~ServerThread() {
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server& server_;
  std::string scheme_;
  int port_;
  std::thread thread_;
};

}  // namespace orvella::testing
