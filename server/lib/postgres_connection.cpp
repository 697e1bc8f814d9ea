/*
 * Runs the store's statements on PostgreSQL through libpq. Query turns the parameters into text,
 * has NumberedParameters rewrite the placeholders, and copies the result into strings, so no
 * returned row points into libpq's memory. Each object owns one PGconn from constructor to
 * destructor, and Refresh reconnects that same handle in place.
 */
#include "server/lib/postgres_connection.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace orvella::server {
namespace {

// Lets a unique_ptr free the result on each way out of Query, the throwing one included.
struct ResultClear {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

// libpq ends its messages with a line break, which is cut off so that the text can close an
// exception message.
std::string Reason(PGconn* c) {
  std::string text = PQerrorMessage(c);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

class PostgresConnection final : public DatabaseConnection {
 public:
  explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
    if (!conn_) throw std::runtime_error("database: cannot connect to PostgreSQL: out of memory");
    if (PQstatus(conn_) != CONNECTION_OK) {
      // The reason is copied before PQfinish frees the text it comes from. The destructor does not
      // run when a constructor throws, so the handle has to be closed here.
      const std::string reason = Reason(conn_);
      PQfinish(conn_);
      throw std::runtime_error("database: cannot connect to PostgreSQL: " + reason);
    }
    // Notices (an "already exists" of a migration) are not errors.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
  }
  ~PostgresConnection() override { PQfinish(conn_); }
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  SqlDialect dialect() const override { return SqlDialect::Postgres; }
  void Begin() override { Query("BEGIN", {}); }
  void Refresh() override {
    // PQreset reconnects with the settings of the first connection. Its outcome is not looked at
    // here; a failed one shows up as the error of the next statement.
    if (PQstatus(conn_) != CONNECTION_OK) PQreset(conn_);
  }

  std::vector<Row> Query(const std::string& sql, const std::vector<Param>& params) override {
    // Sized once and never grown, because values keeps pointers into these strings until
    // PQexecParams returns. The parameters {"a", 7, nullptr} become "a", "7" and a null pointer.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (const auto* text = std::get_if<std::string>(&params[i]))
        texts[i] = *text;
      else if (const auto* number = std::get_if<std::int64_t>(&params[i]))
        texts[i] = std::to_string(*number);
      else
        continue;  // stays a null pointer: SQL NULL
      values[i] = texts[i].c_str();
    }
    // The null type list leaves it to the server to infer each parameter's type, and the final 0
    // asks for every column as text.
    Result result(PQexecParams(conn_, NumberedParameters(sql).c_str(), static_cast<int>(params.size()), nullptr,
                               values.data(), nullptr, nullptr, 0));
    // A null result means libpq could not even build one, so it counts as a failure. COMMAND_OK is
    // a statement without rows, such as BEGIN; TUPLES_OK is a SELECT or a RETURNING.
    const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      throw std::runtime_error("database: statement failed: " + Reason(conn_));

    std::vector<Row> rows;
    const int count = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    for (int r = 0; r < count; ++r) {
      Row row;
      for (int c = 0; c < columns; ++c) {
        // PQgetvalue gives an empty string for NULL, so the flag must be asked first to keep NULL
        // apart from empty text.
        if (PQgetisnull(result.get(), r, c))
          row.emplace_back(std::nullopt);
        else
          row.emplace_back(std::string(PQgetvalue(result.get(), r, c),
                                       static_cast<std::size_t>(PQgetlength(result.get(), r, c))));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  PGconn* conn_;
};

}  // namespace

std::string NumberedParameters(std::string_view sql) {
  std::string out;
  out.reserve(sql.size() + 16);
  int next = 0;
  // Holds the mark that opened the current quoted stretch, 0 outside one. "a = ? AND b = '?' AND c
  // = ?" becomes "a = $1 AND b = '?' AND c = $2".
  char quote = 0;
  for (const char ch : sql) {
    if (quote) {
      if (ch == quote) quote = 0;  // a doubled quote closes and reopens: same result
      out += ch;
    } else if (ch == '\'' || ch == '"') {
      quote = ch;
      out += ch;
    } else if (ch == '?') {
      out += '$' + std::to_string(++next);
    } else {
      out += ch;
    }
  }
  return out;
}

std::unique_ptr<DatabaseConnection> ConnectPostgres(const std::string& url) {
  return std::make_unique<PostgresConnection>(url);
}

}  // namespace orvella::server
