#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "server/lib/database.h"
#include "server/lib/statistics_report.h"

namespace orvella::server {

// A statistics report as it was recorded.
struct StoredReport {
  std::int64_t id = 0;
  std::string receivedAt;  // UTC, ISO 8601 with milliseconds
  std::string request;
  std::string body;        // the raw body text, byte for byte
  std::vector<ReportMember> members;
};

// The reports table and its members table (schema_migrations.cpp).
class StatisticsStore {
 public:
  explicit StatisticsStore(Database& db);

  void Add(const std::string& body, const StatisticsReport& report);
  std::vector<StoredReport> All();

 private:
  Database& db_;
};

}  // namespace orvella::server
