/*
 * Sets up a throwaway PostgreSQL server in a temp folder: initdb makes the data folder, pg_ctl
 * starts the server on a free loopback port, and the destructor stops it through the same data
 * folder. When the caller is root, these programs run as the server's user, so the folders are
 * handed over first. Callers make their databases with NewDatabase and connect by the URL it
 * returns.
 */
#include "tools/loadtest/postgres_cluster.h"

#include <unistd.h>

#include <cctype>
#include <fstream>
#include <stdexcept>

#include "platform/engine/temp_folder.h"
#include "server/lib/postgres_connection.h"
#include "tools/loadtest/child_process.h"
#include "tools/loadtest/file_text.h"
#include "tools/loadtest/free_port.h"

namespace orvella::loadtest {
namespace {

constexpr const char* kServerUser = "postgres";  // Debian's, who owns no data of ours
constexpr const char* kSuperuser = "orvella";

// The newest installed server's program folder, e.g. /usr/lib/postgresql/15/bin.
std::optional<std::filesystem::path> ServerPrograms() {
  std::optional<std::filesystem::path> best;
  int bestVersion = -1;
  std::error_code ec;
  // With the error code, a missing folder gives an empty walk instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
    const auto bin = entry.path() / "bin";
    int version = -1;
    try {
      // Versions are compared as numbers, since as text "9" would sort above "15". A folder whose
      // name doesn't start with a number is skipped.
      version = std::stoi(entry.path().filename().string());
    } catch (const std::exception&) {
      continue;
    }
    // A version counts only when both programs are there; client tools alone can leave a folder
    // without them.
    if (version > bestVersion && std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl")) {
      best = bin;
      bestVersion = version;
    }
  }
  return best;
}

}  // namespace

std::optional<std::string> PostgresCluster::WhyUnavailable() {
  if (!ServerPrograms()) return "no PostgreSQL server programs under /usr/lib/postgresql/*/bin (scripts/setup installs them)";
  return std::nullopt;
}

PostgresCluster::PostgresCluster(bool durable) : folder_(std::make_unique<TempFolder>()) {
  const auto bin = ServerPrograms();
  if (!bin) throw std::runtime_error(*WhyUnavailable());
  bin_ = *bin;
  data_ = folder_->path() / "data";
  const auto log = folder_->path() / "server.log";
  // Empty unless the caller is root; otherwise the programs run as the caller, who already owns
  // the folder.
  const auto ids = IdsToRunAs(kServerUser);
  if (ids) {
    // The server's user must reach its folder, and own its data folder.
    std::filesystem::permissions(folder_->path(), std::filesystem::perms::owner_all |
                                                      std::filesystem::perms::group_exec |
                                                      std::filesystem::perms::others_exec);
    std::filesystem::create_directory(data_);
    // The outer folder changes hands too, because the server creates its socket file there.
    if (chown(data_.c_str(), ids->uid, ids->gid) != 0 || chown(folder_->path().c_str(), ids->uid, ids->gid) != 0)
      throw std::runtime_error("cannot hand the cluster folder to " + std::string(kServerUser));
  }
  const std::optional<std::string> runAs = kServerUser;
  // Trust lets local connections in without a password, which is why Url carries none. Skipping
  // the sync saves time on data that is not meant to last.
  if (RunToEnd({(bin_ / "initdb").string(), "-D", data_.string(), "-U", kSuperuser, "-A", "trust", "-E", "UTF8",
                "--locale=C", "--no-sync", "--no-instructions"},
               log, runAs) != 0)
    throw std::runtime_error("initdb failed:\n" + FileText(log));

  port_ = FreeLoopbackPort();
  // The -k option puts the Unix socket into our folder, as the default place may not be writable
  // for this user.
  std::string settings = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " +
                         folder_->path().string() + " -c max_connections=200";
  // Tests start many of these at once: keep each small.
  if (!durable) settings += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c shared_buffers=16MB";
  // With -w pg_ctl returns only once the server is ready, or fails after 60 seconds, so a finished
  // constructor means a usable server. The server outlives pg_ctl, so no child process is kept for
  // it.
  if (RunToEnd({(bin_ / "pg_ctl").string(), "-D", data_.string(), "-l", log.string(), "-w", "-t", "60", "-o",
                settings, "start"},
               folder_->path() / "pg_ctl.log", runAs) != 0)
    throw std::runtime_error("the PostgreSQL server did not start:\n" + FileText(log));
}

PostgresCluster::~PostgresCluster() {
  try {
    // Immediate mode skips the final checkpoint, as the data is thrown away. Waiting keeps the
    // folder in place until the server has ended.
    RunToEnd({(bin_ / "pg_ctl").string(), "-D", data_.string(), "-m", "immediate", "-w", "stop"},
             folder_->path() / "pg_ctl.log", kServerUser);
  } catch (const std::exception&) {
    // The folder still goes; a server left running dies with its files.
  }
}

std::string PostgresCluster::Url(const std::string& database) const {
  return "postgresql://" + std::string(kSuperuser) + "@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::string PostgresCluster::NewDatabase(const std::string& name) {
  // Names are the caller's own: letters, digits and "_" only.
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') throw std::invalid_argument("bad database name " + name);
  // A database name cannot be a query parameter, so it is spliced into the text, which is what the
  // check above is for. The statement needs a connection to an existing database, and initdb
  // always makes "postgres".
  server::ConnectPostgres(Url("postgres"))->Query("CREATE DATABASE " + name, {});
  return Url(name);
}

}  // namespace orvella::loadtest
