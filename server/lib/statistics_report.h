#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvella::server {

// One member of a statistics body; nullopt for a JSON null.
using ReportMember = std::pair<std::string, std::optional<std::string>>;

// A statistics body that passed the shape check: its request type and
// every member in the order it was sent.
struct StatisticsReport {
  std::string request;
  std::vector<ReportMember> members;
};

// Accepts a JSON object whose members are all strings or null and that
// has a string "request" member; nullopt for anything else.
std::optional<StatisticsReport> ParseStatisticsReport(const std::string& body);

}  // namespace orvella::server
