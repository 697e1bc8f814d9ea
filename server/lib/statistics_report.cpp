/*
 * Turns a JSON body into a report in one pass over its members, giving up at the first value that
 * is neither a string nor null.
 */
#include "server/lib/statistics_report.h"

#include <nlohmann/json.hpp>

namespace orvella::server {

std::optional<StatisticsReport> ParseStatisticsReport(const std::string& body) {
  // ordered_json keeps the members in the order they were sent.
  const auto json = nlohmann::ordered_json::parse(body, nullptr, /*allow_exceptions=*/false);
  // Text that does not parse yields a discarded value, which is no object either.
  if (!json.is_object()) return std::nullopt;

  StatisticsReport report;
  // Kept apart from the text, so that an empty "request" still counts as present.
  bool hasRequest = false;
  for (const auto& [name, value] : json.items()) {
    if (value.is_null()) {
      report.members.emplace_back(name, std::nullopt);
    } else if (value.is_string()) {
      report.members.emplace_back(name, value.get<std::string>());
      if (name == "request") {
        report.request = value.get<std::string>();
        hasRequest = true;
      }
    } else {
      return std::nullopt;
    }
  }
  if (!hasRequest) return std::nullopt;
  return report;
}

}  // namespace orvella::server
