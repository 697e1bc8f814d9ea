#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace orvella {
class TempFolder;
}

namespace orvella::loadtest {

// A throw-away PostgreSQL server of its own: a cluster made in a temp
// folder, listening on 127.0.0.1 at a free port and a socket in that
// folder, run as the "postgres" user when the caller is root, and removed
// with this object.
class PostgresCluster {
 public:
  // Why no cluster can be made here (no PostgreSQL server programs), or
  // nullopt when one can.
  static std::optional<std::string> WhyUnavailable();

  // durable false trades crash safety for speed (tests); true keeps the
  // server's own settings (measurements). Throws std::runtime_error with
  // the server's log when it does not start.
  explicit PostgresCluster(bool durable);
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // A new empty database; its postgresql:// URL.
  std::string NewDatabase(const std::string& name);
  std::string Url(const std::string& database) const;

 private:
  std::unique_ptr<TempFolder> folder_;
  std::filesystem::path bin_, data_;
  int port_ = 0;
};

}  // namespace orvella::loadtest
