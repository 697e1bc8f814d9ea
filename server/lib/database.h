#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

struct sqlite3;

namespace orvella::server {

// One SQLite connection shared by the request threads. Every statement
// takes its values as bound parameters; nothing from a request is ever
// spliced into SQL text.
class Database {
 public:
  using Param = std::variant<std::nullptr_t, std::string, std::int64_t>;
  using Value = std::optional<std::string>;  // nullopt for SQL NULL
  using Row = std::vector<Value>;

  // An empty path opens a private in-memory database. Throws
  // std::runtime_error when the file cannot be opened.
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs one statement and returns its rows, every column as text (use
  // RETURNING to read back what an INSERT or UPDATE touched).
  std::vector<Row> Query(const std::string& sql, const std::vector<Param>& params = {});

  // Runs body inside one transaction on this connection, rolled back when
  // body throws. Other threads wait until it ends.
  template <class Body>
  auto InTransaction(Body&& body) {
    std::lock_guard lock(mutex_);
    Query("BEGIN");
    try {
      if constexpr (std::is_void_v<decltype(body())>) {
        body();
        Query("COMMIT");
      } else {
        auto result = body();
        Query("COMMIT");
        return result;
      }
    } catch (...) {
      Query("ROLLBACK");
      throw;
    }
  }

 private:
  sqlite3* db_ = nullptr;
  std::recursive_mutex mutex_;
};

}  // namespace orvella::server
