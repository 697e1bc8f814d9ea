#include "server/lib/statistics_store.h"

#include <map>

#include "server/lib/utc_time.h"

namespace orvella::server {

StatisticsStore::StatisticsStore(Database& db) : db_(db) {}

void StatisticsStore::Add(const std::string& body, const StatisticsReport& report) {
  // One transaction: a report is stored whole or not at all, and only a
  // committed one is answered.
  db_.InTransaction([&](DatabaseConnection& c) {
    const auto rows = c.Query("INSERT INTO reports (received_at, request, body) VALUES (?, ?, ?) RETURNING id",
                              {UtcTimestamp(TimestampPrecision::Milliseconds), report.request, body});
    const std::int64_t id = std::stoll(*rows.at(0).at(0));
    std::int64_t position = 0;
    for (const auto& [name, value] : report.members) {
      const Database::Param stored = value ? Database::Param(*value) : Database::Param(nullptr);
      c.Query("INSERT INTO report_members (report_id, position, name, value) VALUES (?, ?, ?, ?)",
              {id, position++, name, stored});
    }
  });
}

std::vector<StoredReport> StatisticsStore::All() {
  return db_.InTransaction([&](DatabaseConnection& c) {
    std::vector<StoredReport> reports;
    std::map<std::int64_t, std::size_t> index;
    for (const auto& row : c.Query("SELECT id, received_at, request, body FROM reports ORDER BY id")) {
      StoredReport report{std::stoll(*row[0]), *row[1], *row[2], *row[3], {}};
      index[report.id] = reports.size();
      reports.push_back(std::move(report));
    }
    // PostgreSQL's second read may see reports committed after the first:
    // they are left for the next call.
    for (const auto& row :
         c.Query("SELECT report_id, name, value FROM report_members ORDER BY report_id, position"))
      if (const auto found = index.find(std::stoll(*row[0])); found != index.end())
        reports[found->second].members.emplace_back(*row[1], row[2]);
    return reports;
  });
}

}  // namespace orvella::server
