#include "server/lib/sqlite_connection.h"

#include <sqlite3.h>

#include <stdexcept>

namespace orvella::server {
namespace {

struct StatementFinalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

class SqliteConnection final : public DatabaseConnection {
 public:
  explicit SqliteConnection(const std::string& file) {
    const std::string name = file.empty() ? ":memory:" : file;
    const int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      // SQLite may fail without giving a handle, and then only the code has a message. The text is
      // copied before the close frees it.
      const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      // A constructor that throws gets no destructor call, so the handle is closed here.
      sqlite3_close(db_);
      throw std::runtime_error("database: cannot open " + name + ": " + message);
    }
    // Other programs on the same file take turns rather than fail, and with
    // a write-ahead log their reads do not hold up each other's writes.
    sqlite3_busy_timeout(db_, 10000);
    if (!file.empty()) Query("PRAGMA journal_mode=WAL", {});
  }
  ~SqliteConnection() override { sqlite3_close(db_); }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  SqlDialect dialect() const override { return SqlDialect::Sqlite; }
  // Takes the write lock at once, so a transaction that reads before it writes waits here and not
  // halfway through.
  void Begin() override { Query("BEGIN IMMEDIATE", {}); }

  std::vector<Row> Query(const std::string& sql, const std::vector<Param>& params) override {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
      Fail("cannot prepare a statement");
    // Finalizes the statement on each way out, including a throw from Bind or Fail.
    std::unique_ptr<sqlite3_stmt, StatementFinalize> statement(raw);
    // SQLite numbers its parameters from 1.
    for (std::size_t i = 0; i < params.size(); ++i) Bind(raw, static_cast<int>(i + 1), params[i]);

    std::vector<Row> rows;
    for (;;) {
      const int rc = sqlite3_step(raw);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) Fail("statement failed");
      Row row;
      const int columns = sqlite3_column_count(raw);
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(raw, c) == SQLITE_NULL) {
          row.emplace_back(std::nullopt);
        } else {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
          // The length is asked for after the text, since fetching the text may convert the value:
          // an integer 7 comes back as "7".
          row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, c))));
        }
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("database: " + what + ": " + sqlite3_errmsg(db_));
  }

  void Bind(sqlite3_stmt* statement, int index, const Param& param) {
    int rc = SQLITE_OK;
    if (const auto* text = std::get_if<std::string>(&param))
      rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else if (const auto* number = std::get_if<std::int64_t>(&param))
      rc = sqlite3_bind_int64(statement, index, *number);
    else
      rc = sqlite3_bind_null(statement, index);
    if (rc != SQLITE_OK) Fail("cannot bind a parameter");
  }

  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<DatabaseConnection> OpenSqlite(const std::string& file) {
  return std::make_unique<SqliteConnection>(file);
}

}  // namespace orvella::server
