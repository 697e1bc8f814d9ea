#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace orvella::server {

enum class SqlDialect { Sqlite, Postgres };

// One link to a store. Statements are written once for both engines with
// "?" for each value; every value is bound, nothing from a request is ever
// spliced into SQL text. Used by one thread at a time (Database hands it out).
class DatabaseConnection {
 public:
  using Param = std::variant<std::nullptr_t, std::string, std::int64_t>;
  using Value = std::optional<std::string>;  // nullopt for SQL NULL
  using Row = std::vector<Value>;

  virtual ~DatabaseConnection() = default;
  virtual SqlDialect dialect() const = 0;
  // Runs one statement and returns its rows, every column as text (use
  // RETURNING to read back what an INSERT or UPDATE touched). Throws
  // std::runtime_error when the statement fails.
  virtual std::vector<Row> Query(const std::string& sql, const std::vector<Param>& params = {}) = 0;
  // Opens a transaction that takes the write lock at once, so two writers
  // never both read first and then collide.
  virtual void Begin() = 0;
  // Called before the link is lent again: reconnects one that was dropped.
  virtual void Refresh() {}
};

// The store behind the statistics, push and recognition records: a pool of
// connections shared by the request threads.
class Database {
 public:
  using Param = DatabaseConnection::Param;
  using Value = DatabaseConnection::Value;
  using Row = DatabaseConnection::Row;
  using Connect = std::function<std::unique_ptr<DatabaseConnection>()>;

  // Opens at most maxConnections links through connect, one at once
  // (which throws when the store cannot be reached) and more when threads
  // wait for one.
  Database(Connect connect, std::size_t maxConnections);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  SqlDialect dialect() const { return dialect_; }

  // One statement on any free connection.
  std::vector<Row> Query(const std::string& sql, const std::vector<Param>& params = {});

  // Runs body(connection) inside one transaction, rolled back when body
  // throws; the connection is the caller's until body returns.
  template <class Body>
  auto InTransaction(Body&& body) {
    Lease lease(*this);
    DatabaseConnection& c = lease.connection();
    c.Begin();
    try {
      if constexpr (std::is_void_v<decltype(body(c))>) {
        body(c);
        c.Query("COMMIT");
      } else {
        auto result = body(c);
        c.Query("COMMIT");
        return result;
      }
    } catch (...) {
      RollBack(c);
      throw;
    }
  }

 private:
  class Lease {
   public:
    explicit Lease(Database& db);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    DatabaseConnection& connection() { return *connection_; }

   private:
    Database& db_;
    std::unique_ptr<DatabaseConnection> connection_;
  };

  static void RollBack(DatabaseConnection& c);

  Connect connect_;
  std::size_t maxConnections_;
  SqlDialect dialect_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<DatabaseConnection>> idle_;
  std::size_t opened_ = 0;
};

// A store by its location: a "postgresql://" or "postgres://" URL opens
// PostgreSQL, anything else is an SQLite file, and the empty text a private
// in-memory SQLite store. The schema is brought up to date before it is
// returned. Throws std::runtime_error with a message (never the URL, which
// may carry a password) when it cannot be opened.
std::unique_ptr<Database> OpenDatabase(const std::string& location);

}  // namespace orvella::server
