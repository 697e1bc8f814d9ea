#include "server/lib/database.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace orvella::server {
namespace {

struct StatementFinalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw std::runtime_error("database: " + what + ": " + sqlite3_errmsg(db));
}

void Bind(sqlite3* db, sqlite3_stmt* statement, int index, const Database::Param& param) {
  int rc = SQLITE_OK;
  if (const auto* text = std::get_if<std::string>(&param))
    rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
  else if (const auto* number = std::get_if<std::int64_t>(&param))
    rc = sqlite3_bind_int64(statement, index, *number);
  else
    rc = sqlite3_bind_null(statement, index);
  if (rc != SQLITE_OK) Fail(db, "cannot bind a parameter");
}

}  // namespace

Database::Database(const std::filesystem::path& file) {
  const std::string name = file.empty() ? ":memory:" : file.string();
  const int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("database: cannot open " + name + ": " + message);
  }
  sqlite3_busy_timeout(db_, 2000);
}

Database::~Database() { sqlite3_close(db_); }

std::vector<Database::Row> Database::Query(const std::string& sql, const std::vector<Param>& params) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
    Fail(db_, "cannot prepare a statement");
  std::unique_ptr<sqlite3_stmt, StatementFinalize> statement(raw);
  for (std::size_t i = 0; i < params.size(); ++i) Bind(db_, raw, static_cast<int>(i + 1), params[i]);

  std::vector<Row> rows;
  for (;;) {
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) Fail(db_, "statement failed");
    Row row;
    const int columns = sqlite3_column_count(raw);
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(raw, c) == SQLITE_NULL) {
        row.emplace_back(std::nullopt);
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
        row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, c))));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace orvella::server
