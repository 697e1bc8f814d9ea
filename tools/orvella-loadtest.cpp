// orvella-loadtest: statistics reports from many concurrent clients through
// nginx to 1, 2 and 4 content servers on one throw-away PostgreSQL, all on
// 127.0.0.1; checks that every report answered 200 is stored exactly once
// and prints the throughput and latencies of each run.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "server/lib/database.h"
#include "server/lib/statistics_store.h"
#include "tools/loadtest/instance_farm.h"
#include "tools/loadtest/postgres_cluster.h"
#include "tools/loadtest/report_load.h"

namespace {

using namespace orvella;
using namespace orvella::loadtest;

// Given both to the servers and to the load, so the reports carry the key the farm was set up
// with.
constexpr const char* kStatsKey = "5b0e7c1a-2f3d-4e5a-9b6c-7d8e9f0a1b2c";

struct Settings {
  int reports = 10000;
  int clients = 200;
  std::vector<int> instanceCounts = {1, 2, 4};
  bool durable = true;
};

// The whole text has to be the number: "12x" uses 2 of 3 characters and is refused. Text that is
// no number, or too large for an int, leaves used at 0 and fails the same test; empty text passes
// it but is refused as 0, because the callers' lowest value is 1.
int Number(const std::string& text, const std::string& what, int low, int high) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || value < low || value > high)
    throw std::invalid_argument(what + " needs a number from " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

// Bounded on purpose: this is a measurement on one machine, not a flood.
Settings ParseSettings(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    // Moves i on to the value, so the loop's own step then lands on the next option.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(name + " needs a value");
      return argv[++i];
    };
    if (name == "--reports") {
      s.reports = Number(value(), name, 1, 100000);
    } else if (name == "--clients") {
      s.clients = Number(value(), name, 1, 1000);
    } else if (name == "--instances") {
      // The list replaces the default counts, and a repeated option replaces the earlier list. An
      // empty item, as in 1,,4, is refused by Number.
      s.instanceCounts.clear();
      std::stringstream list(value());
      for (std::string item; std::getline(list, item, ',');) s.instanceCounts.push_back(Number(item, name, 1, 16));
      if (s.instanceCounts.empty()) throw std::invalid_argument("--instances needs a list such as 1,2,4");
    } else if (name == "--fast-store") {
      s.durable = false;
    } else {
      throw std::invalid_argument("unknown option " + name);
    }
  }
  return s;
}

constexpr const char* kUsage =
    "usage: orvella-loadtest [--reports N] [--clients N] [--instances 1,2,4] [--fast-store]\n"
    "  N reports (default 10000) from N concurrent clients (default 200) through nginx to each\n"
    "  count of content servers on one PostgreSQL; in the run with the most servers (when more\n"
    "  than one) one of them stops halfway. --fast-store runs PostgreSQL without fsync.\n";

// One run: a fresh database, the instances and nginx, the load, the check.
bool Run(PostgresCluster& cluster, const Settings& s, int run, int instances, bool stopOne,
         const std::filesystem::path& content) {
  const std::string tag = "run" + std::to_string(run);
  InstanceFarm farm({cluster.NewDatabase("load_" + std::to_string(run)), instances, content,
                     std::filesystem::path(ORVELLA_SOURCE_DIR) / "server/deploy/orvella-site.conf", kStatsKey,
                     "", "", "load-admin-key"});
  // Declared before the load because the hook assigns to it by reference.
  std::thread stopper;
  ReportLoadOptions load{farm.front().baseUrl(), farm.caFile(), kStatsKey, tag, s.reports, s.clients, {}};
  // Stopping gets a thread of its own, so the client that reaches the half goes on sending while
  // the server shuts down.
  if (stopOne) load.atHalfway = [&] { stopper = std::thread([&] { farm.instance(farm.size() - 1).Stop(); }); };
  const ReportLoadResult result = RunReportLoad(load);
  // Not joinable when no stop was asked for or the half was never reached. The clients have been
  // joined by now, so nothing else touches stopper.
  if (stopper.joinable()) stopper.join();

  // Instance 0 can still be asked: the one stopped is the last, and a stop is asked for only with
  // more than one.
  const StoreCheck check = CheckStored(result, farm.instance(0).StoredReports(), tag);
  // Only reports answered 200 count towards the throughput, over the time of the whole load.
  const double perSecond = check.answered / result.elapsed.count();
  std::printf("%9d %8d %9d %9d %10.0f %8.1f %8.1f %8.1f   %s%s\n", instances, s.reports, check.answered,
              check.unanswered, perSecond, LatencyPercentile(result, 0.5).count() / 1000.0,
              LatencyPercentile(result, 0.99).count() / 1000.0, LatencyPercentile(result, 1.0).count() / 1000.0,
              check.Holds() ? "each 200 stored once" : "MISMATCH", stopOne ? " (one stopped halfway)" : "");
  if (!check.Holds())
    std::printf("          200 not stored %d, 200 stored twice %d, other stored twice %d, never sent %d\n",
                check.answeredMissing, check.answeredTwice, check.unansweredTwice, check.strangers);
  // Told apart from a mismatch: the client saw no 200, yet the report is there once, which breaks
  // no promise made to it.
  if (check.unansweredStored > 0)
    std::printf("          %d reports without a 200 were stored once (their answer was lost)\n",
                check.unansweredStored);
  // Shows each row as its run ends, even when the output goes to a pipe.
  std::fflush(stdout);
  return check.Holds();
}

}  // namespace

// Exit 0 when every run held, 1 when one did not or the test could not be run, 2 for wrong
// arguments.
int main(int argc, char** argv) {
  Settings settings;
  try {
    settings = ParseSettings(argc, argv);
  } catch (const std::invalid_argument& error) {
    std::cerr << "orvella-loadtest: " << error.what() << "\n" << kUsage;
    return 2;
  }
  for (const auto& why : {PostgresCluster::WhyUnavailable(), NginxFront::WhyUnavailable()}) {
    if (why) {
      std::cerr << "orvella-loadtest: " << *why << "\n";
      return 1;
    }
  }
  try {
    // Declared before the cluster, so the folder outlives it; each farm lives inside Run and is
    // gone before either.
    TempFolder content;
    std::ofstream(content.path() / "poster.jpg") << "not really a picture";
    PostgresCluster cluster(settings.durable);
    int most = 0;
    for (const int n : settings.instanceCounts) most = std::max(most, n);
    std::printf("instances  reports  answered  no-200   reports/s  p50 ms   p99 ms   max ms\n");
    bool held = true;
    for (std::size_t run = 0; run < settings.instanceCounts.size(); ++run) {
      const int n = settings.instanceCounts[run];
      // Run stands left of the && so that later runs still take place after one has failed. With
      // 1,2,4 only the third run loses a server; with 4,4 both do, and with 1 alone none does.
      held = Run(cluster, settings, static_cast<int>(run), n, n == most && n > 1, content.path()) && held;
    }
    return held ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "orvella-loadtest: " << error.what() << "\n";
    return 1;
  }
}
