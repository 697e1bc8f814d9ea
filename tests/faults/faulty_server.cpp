/*
 * Serves stored files over HTTPS on the loopback address and spoils transfers according to the
 * current fault. Request handlers run on the HTTP library's threads, so files, fault and stall
 * counters are shared with the test under one mutex. A stalled transfer sleeps on a condition
 * variable until SetFault or Stop wakes it; it then ends cut short, never completed.
 */
#include "tests/faults/faulty_server.h"

#include <httplib.h>

#include <stdexcept>

namespace orvella::testing {

FaultyServer::FaultyServer(std::filesystem::path certFile, std::filesystem::path keyFile)
    : certFile_(std::move(certFile)), keyFile_(std::move(keyFile)) {
  Start();
}

FaultyServer::~FaultyServer() { Stop(); }

std::string FaultyServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void FaultyServer::Serve(const std::string& path, std::string bytes) {
  std::lock_guard lock(mutex_);
  files_[path] = std::move(bytes);
}

void FaultyServer::SetFault(Fault fault) {
  std::lock_guard lock(mutex_);
  fault_ = fault;
  // The changed count releases current stalls even when the fault stays the same.
  ++releases_;
  released_.notify_all();
}

bool FaultyServer::Stalling() {
  std::lock_guard lock(mutex_);
  return stalling_ > 0;
}

void FaultyServer::Stop() {
  if (!server_) return;
  {
    // Stalled handlers must be woken before the join below, which waits for them, and the lock
    // released so that they can leave their wait.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    ++releases_;
    released_.notify_all();
  }
  server_->stop();
  listener_.join();
  server_.reset();
}

void FaultyServer::Start() {
  if (server_) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  server_ = std::make_unique<httplib::SSLServer>(certFile_.c_str(), keyFile_.c_str());
  if (!server_->is_valid()) throw std::runtime_error("faulty server: unusable certificate");
  server_->set_keep_alive_max_count(1);  // one request a connection: Stop never waits on an idle one
  Listen();
}

void FaultyServer::Listen() {
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    auto file = files_.find(request.path);
    if (file == files_.end()) {
      response.status = 404;
      return;
    }
    if (fault_ == Fault::Status500) {
      response.status = 500;
      response.set_content("failing", "text/plain");
      return;
    }
    if (fault_ == Fault::None) {
      response.set_content(file->second, "application/octet-stream");
      return;
    }
    // Copied because the provider runs after this handler has returned and the lock is gone.
    const Fault fault = fault_;
    const std::string bytes = file->second;
    lock.unlock();
    response.set_content_provider(
        bytes.size(), "application/octet-stream", [this, fault, bytes](size_t offset, size_t, httplib::DataSink& sink) {
          // With 1000 bytes the first call sends 500; the next has offset 500 and stalls or ends
          // there.
          if (offset == 0) {
            sink.write(bytes.data(), bytes.size() / 2);
            return true;
          }
          if (fault == Fault::StallsHalf) {
            std::unique_lock hold(mutex_);
            ++stalling_;
            const unsigned releases = releases_;
            released_.wait(hold, [&] { return stopping_ || releases_ != releases; });
            --stalling_;
          }
          return false;  // the connection closes with the rest unsent
        });
  });
  // A restart binds the earlier port again, so addresses from Url stay valid.
  port_ = port_ == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", port_) ? port_ : -1);
  if (port_ < 0) throw std::runtime_error("faulty server: cannot listen again");
  listener_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

}  // namespace orvella::testing
