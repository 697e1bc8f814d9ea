#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace orvella {

class WebRequest;

// One request through the bundle cache that a task waits on: poll isDone(),
// then read error() or file(). Dropping the last reference cancels a
// download under way; nothing is then stored.
class BundleRequest {
 public:
  BundleRequest(std::string address, std::int32_t version) : address_(std::move(address)), version_(version) {}

  bool isDone() const { return done_; }
  // Empty on success; otherwise why: a transport error text, "offline", the
  // status line of a refusal ("HTTP/1.1 404 Not Found") or a write failure.
  const std::string& error() const { return error_; }
  // The cached bundle file, once done without error.
  const std::filesystem::path& file() const { return file_; }
  // The address as fetched (trimmed, "https:").
  const std::string& address() const { return address_; }
  std::int32_t version() const { return version_; }

 private:
  friend class BundleCache;

  std::string address_;
  std::int32_t version_;
  std::shared_ptr<WebRequest> web_;  // while downloading
  bool done_ = false;
  std::string error_;
  std::filesystem::path file_;
};

}  // namespace orvella
