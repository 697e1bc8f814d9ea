#pragma once
// An HTTPS server on 127.0.0.1 that serves files and misbehaves on demand,
// for the faults the content server never shows by itself.
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace orvella::testing {

enum class Fault {
  None,        // answers in full
  CutShort,    // declares the whole length, sends half and closes
  Status500,   // answers "500 Internal Server Error"
  StallsHalf,  // sends half, then nothing until released or stopped
};

class FaultyServer {
 public:
  // Listens at once, with the given certificate and key (PEM files).
  FaultyServer(std::filesystem::path certFile, std::filesystem::path keyFile);
  ~FaultyServer();
  FaultyServer(const FaultyServer&) = delete;
  FaultyServer& operator=(const FaultyServer&) = delete;

  // "https://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;
  void Serve(const std::string& path, std::string bytes);
  // Applies to every answer from now on; releases stalled answers.
  void SetFault(Fault fault);
  // Whether an answer has sent half its body and is stalling.
  bool Stalling();
  // Drops every connection and stops listening; Start listens again on the same port.
  void Stop();
  void Start();

 private:
  void Listen();

  const std::filesystem::path certFile_, keyFile_;
  int port_ = 0;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread listener_;

  std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, std::string> files_;
  Fault fault_ = Fault::None;
  int stalling_ = 0;
  unsigned releases_ = 0;  // bumped to end every stall under way
  // Set while the server stops: a request that reaches its stall only then
  // (the client may have given up and asked again) must not hold the stop.
  bool stopping_ = false;
};

}  // namespace orvella::testing
