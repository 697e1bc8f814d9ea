/*
 * Posts a numbered batch of device registrations from several threads, then works out whether the
 * store kept each one exactly once. A shared counter hands out the numbers, and each number owns
 * one slot of the outcomes, so threads write their results without a lock. The check matches those
 * slots by DeviceId with the stored reports, and the percentile reads the same slots, so both need
 * a finished run.
 */
#include "tools/loadtest/report_load.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace orvella::loadtest {
namespace {

std::string ReportBody(const std::string& deviceId) {
  return "{\"request\":\"registerDevice\", \"DeviceId\":\"" + deviceId + "\", \"OS\":\"Load 1.0\"}";
}

}  // namespace

ReportLoadResult RunReportLoad(const ReportLoadOptions& options) {
  ReportLoadResult result;
  result.outcomes.resize(static_cast<std::size_t>(options.reports));
  std::atomic<int> next{0};
  std::atomic<int> answered{0};
  std::once_flag halfway;
  const httplib::Headers headers = {{"Authorization", "Bearer" + options.statisticsKey}};

  const auto client = [&] {
    httplib::Client http(options.baseUrl);
    http.set_ca_cert_path(options.caFile.string());
    http.enable_server_certificate_verification(true);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);  // as the app's HTTP client does: no 40 ms wait for an ACK
    http.set_connection_timeout(std::chrono::seconds(5));
    http.set_read_timeout(std::chrono::seconds(15));
    // Taking a number claims it, so no two threads send the same report; a number past the end
    // stops the thread.
    for (int i = next++; i < options.reports; i = next++) {
      ReportOutcome& outcome = result.outcomes[static_cast<std::size_t>(i)];
      outcome.deviceId = options.tag + "-" + std::to_string(i);
      const auto start = std::chrono::steady_clock::now();
      const auto res = http.Post("/stats/login.php", headers, ReportBody(outcome.deviceId), "application/json");
      outcome.latency =
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
      outcome.status = res ? res->status : 0;
      // Posts that got no answer count here too. One thread alone sees the count reach the half:
      // with 5 reports, the second to finish. With 1 report the half is 0, which the count never
      // equals, so the hook is not called.
      if (++answered == options.reports / 2 && options.atHalfway) std::call_once(halfway, options.atHalfway);
    }
  };

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < std::max(1, options.clients); ++c) clients.emplace_back(client);
  for (auto& t : clients) t.join();
  result.elapsed = std::chrono::steady_clock::now() - start;
  return result;
}

StoreCheck CheckStored(const ReportLoadResult& result, const std::vector<server::StoredReport>& stored,
                       const std::string& tag) {
  // The dash after the tag keeps run1 from also counting run10-3.
  std::map<std::string, int> copies;
  for (const auto& report : stored)
    for (const auto& [name, value] : report.members)
      if (name == "DeviceId" && value && value->rfind(tag + "-", 0) == 0) ++copies[*value];

  StoreCheck check;
  for (const auto& outcome : result.outcomes) {
    const auto found = copies.find(outcome.deviceId);
    const int count = found == copies.end() ? 0 : found->second;
    // What is left after the loop are ids this run did not send, counted once each however many
    // copies are stored.
    if (found != copies.end()) copies.erase(found);
    if (outcome.status == 200) {
      ++check.answered;
      check.answeredMissing += count == 0;
      check.answeredTwice += count > 1;
    } else {
      ++check.unanswered;
      check.unansweredStored += count == 1;
      check.unansweredTwice += count > 1;
    }
  }
  check.strangers = static_cast<int>(copies.size());
  return check;
}

std::chrono::microseconds LatencyPercentile(const ReportLoadResult& result, double share) {
  std::vector<std::chrono::microseconds> latencies;
  for (const auto& outcome : result.outcomes)
    if (outcome.status == 200) latencies.push_back(outcome.latency);
  if (latencies.empty()) return std::chrono::microseconds(0);
  std::sort(latencies.begin(), latencies.end());
  // Nearest rank: 200 latencies at 0.99 give 197.01 + 0.5, so index 197.
  const auto rank = static_cast<std::size_t>(share * static_cast<double>(latencies.size() - 1) + 0.5);
  return latencies[std::min(rank, latencies.size() - 1)];
}

}  // namespace orvella::loadtest
