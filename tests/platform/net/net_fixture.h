#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/engine/device.h"
#include "platform/engine/simulated_device.h"
#include "platform/engine/journal.h"
#include "platform/net/http_client.h"
#include "server_thread.h"
#include "tests/support/http_settle.h"

namespace orvella::testing {

// A client and a local server with a few routes:
//   /hello   200 "hello world"
//   /binary  200, bytes 0..255
//   /slow    answers only once ReleaseSlow() is called (or after 10 s)
// Any other path is a 404.
class NetTest : public ::testing::Test {
 protected:
  NetTest() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello world", "text/plain");
    });
    server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(AllBytes(), "application/octet-stream");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(slowMutex_);
      slowGate_.wait_for(lock, std::chrono::seconds(10), [this] { return slowReleased_; });
      slowAnswered_ = true;
      res.set_content("late", "text/plain");
    });
    thread_ = std::make_unique<ServerThread>(server_);
  }

  ~NetTest() override {
    ReleaseSlow();
    client.reset();
    thread_.reset();
  }

  std::string Url(const std::string& path) const { return thread_->Url(path); }

  // Lets every request finish in the background, then runs the frame step.
  void Settle() {
    ASSERT_TRUE(Settled(*client));
    client->DeliverCompleted();
  }

  void ReleaseSlow() {
    std::lock_guard lock(slowMutex_);
    slowReleased_ = true;
    slowGate_.notify_all();
  }
  bool SlowAnswered() {
    std::lock_guard lock(slowMutex_);
    return slowAnswered_;
  }

  static std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
  }

  Journal journal;
  SimulatedDevice phone;
  Device device{journal, phone};
  std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(HttpSettings{}, journal, device);

 private:
  httplib::Server server_;
  std::unique_ptr<ServerThread> thread_;
  std::mutex slowMutex_;
  std::condition_variable slowGate_;
  bool slowReleased_ = false;
  bool slowAnswered_ = false;
};

}  // namespace orvella::testing
