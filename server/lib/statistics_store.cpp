#include "server/lib/statistics_store.h"

#include <map>

namespace orvella::server {

StatisticsStore::StatisticsStore(Database& db) : db_(db) {
  db_.Query(
      "CREATE TABLE IF NOT EXISTS reports ("
      " id INTEGER PRIMARY KEY,"
      " received_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),"
      " request TEXT NOT NULL,"
      " body TEXT NOT NULL)");
  db_.Query(
      "CREATE TABLE IF NOT EXISTS report_members ("
      " report_id INTEGER NOT NULL REFERENCES reports(id),"
      " position INTEGER NOT NULL,"
      " name TEXT NOT NULL,"
      " value TEXT,"
      " PRIMARY KEY (report_id, position))");
}

void StatisticsStore::Add(const std::string& body, const StatisticsReport& report) {
  db_.InTransaction([&] {
    const auto rows =
        db_.Query("INSERT INTO reports (request, body) VALUES (?, ?) RETURNING id", {report.request, body});
    const std::int64_t id = std::stoll(*rows.at(0).at(0));
    std::int64_t position = 0;
    for (const auto& [name, value] : report.members) {
      const Database::Param stored = value ? Database::Param(*value) : Database::Param(nullptr);
      db_.Query("INSERT INTO report_members (report_id, position, name, value) VALUES (?, ?, ?, ?)",
                {id, position++, name, stored});
    }
  });
}

std::vector<StoredReport> StatisticsStore::All() {
  return db_.InTransaction([&] {
    std::vector<StoredReport> reports;
    std::map<std::int64_t, std::size_t> index;
    for (const auto& row : db_.Query("SELECT id, received_at, request, body FROM reports ORDER BY id")) {
      StoredReport report{std::stoll(*row[0]), *row[1], *row[2], *row[3], {}};
      index[report.id] = reports.size();
      reports.push_back(std::move(report));
    }
    for (const auto& row :
         db_.Query("SELECT report_id, name, value FROM report_members ORDER BY report_id, position"))
      reports[index.at(std::stoll(*row[0]))].members.emplace_back(*row[1], row[2]);
    return reports;
  });
}

}  // namespace orvella::server
