#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "server/lib/statistics_store.h"

namespace orvella::loadtest {

struct ReportLoadOptions {
  std::string baseUrl;             // "https://127.0.0.1:PORT"
  std::filesystem::path caFile;    // the only authority trusted
  std::string statisticsKey;
  std::string tag;                 // starts every DeviceId, so a run's reports are told apart
  int reports = 0;
  int clients = 1;
  // Called once, on a client's thread, when half the reports have been answered.
  std::function<void()> atHalfway;
};

// One report sent: its DeviceId, the status answered (0: no answer), and
// the time from sending to the answer.
struct ReportOutcome {
  std::string deviceId;
  int status = 0;
  std::chrono::microseconds latency{0};
};

struct ReportLoadResult {
  std::vector<ReportOutcome> outcomes;  // one per report, in sending order
  std::chrono::duration<double> elapsed{0};
};

// Sends the reports as the app does, once each and never again whatever
// the answer, from clients that each keep one connection open.
ReportLoadResult RunReportLoad(const ReportLoadOptions& options);

// How the store's copy of a run compares with what was answered.
struct StoreCheck {
  int answered = 0;         // answered 200
  int answeredMissing = 0;  // answered 200 and not stored
  int answeredTwice = 0;    // answered 200 and stored more than once
  int unanswered = 0;       // any other outcome
  int unansweredStored = 0; // ... stored once all the same (the answer was lost)
  int unansweredTwice = 0;
  int strangers = 0;        // stored with the run's tag but never sent
  bool Holds() const { return answeredMissing == 0 && answeredTwice == 0 && unansweredTwice == 0 && strangers == 0; }
};

StoreCheck CheckStored(const ReportLoadResult& result, const std::vector<server::StoredReport>& stored,
                       const std::string& tag);

// The latency below which that share (0..1) of the reports answered 200 fell.
std::chrono::microseconds LatencyPercentile(const ReportLoadResult& result, double share);

}  // namespace orvella::loadtest
