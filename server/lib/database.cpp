/*
 * Shares a bounded set of database connections between threads. A Lease takes an idle connection,
 * opens another while the limit allows, or waits until one comes back; its destructor returns it.
 * OpenDatabase picks the backend from the location and brings the schema up to date before anyone
 * gets the store.
 */
#include "server/lib/database.h"

#include <utility>

#include "server/lib/postgres_connection.h"
#include "server/lib/schema_migrations.h"
#include "server/lib/sqlite_connection.h"

namespace orvella::server {
namespace {

constexpr std::size_t kPostgresConnections = 8;

bool IsPostgresUrl(const std::string& location) {
  return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

}  // namespace

Database::Database(Connect connect, std::size_t maxConnections)
    : connect_(std::move(connect)), maxConnections_(maxConnections == 0 ? 1 : maxConnections) {
  // The first connection is opened at once, so a store that cannot be reached throws here and the
  // dialect is known from the start.
  auto first = connect_();
  dialect_ = first->dialect();
  idle_.push_back(std::move(first));
  opened_ = 1;
}

Database::~Database() = default;

// A thread that already holds a Lease must query through its connection: with a limit of 1, the
// second Lease taken here would wait for ever.
std::vector<Database::Row> Database::Query(const std::string& sql, const std::vector<Param>& params) {
  Lease lease(*this);
  return lease.connection().Query(sql, params);
}

void Database::RollBack(DatabaseConnection& c) {
  try {
    c.Query("ROLLBACK");
  } catch (...) {
    // A dropped link has no transaction left to end; Refresh mends it.
  }
}

Database::Lease::Lease(Database& db) : db_(db) {
  std::unique_lock lock(db.mutex_);
  for (;;) {
    if (!db.idle_.empty()) {
      connection_ = std::move(db.idle_.back());
      db.idle_.pop_back();
      break;
    }
    if (db.opened_ < db.maxConnections_) {
      // Counted before the lock is dropped, so that threads connecting at the same time cannot
      // exceed the limit: at 7 of 8, one opens the eighth and the next waits.
      ++db.opened_;
      lock.unlock();
      try {
        connection_ = db.connect_();
      } catch (...) {
        lock.lock();
        --db.opened_;
        db.returned_.notify_one();  // a waiter may try to open one itself
        throw;
      }
      return;
    }
    db.returned_.wait(lock);
  }
  lock.unlock();
  connection_->Refresh();
}

Database::Lease::~Lease() {
  {
    std::lock_guard lock(db_.mutex_);
    db_.idle_.push_back(std::move(connection_));
  }
  db_.returned_.notify_one();
}

std::unique_ptr<Database> OpenDatabase(const std::string& location) {
  std::unique_ptr<Database> db;
  if (IsPostgresUrl(location))
    db = std::make_unique<Database>([location] { return ConnectPostgres(location); }, kPostgresConnections);
  else
    // One link: an in-memory store lives in its connection, and SQLite
    // writes one at a time anyway.
    db = std::make_unique<Database>([location] { return OpenSqlite(location); }, 1);
  MigrateSchema(*db);
  return db;
}

}  // namespace orvella::server
