// Time a caller spends in one statistics report: building the body and handing
// the request to the background. The network round trip is not in the figure;
// each batch of replies is settled with the timer paused.
#include <benchmark/benchmark.h>

#include "platform/engine/device.h"
#include "platform/engine/journal.h"
#include "platform/engine/log.h"
#include "platform/net/http_client.h"
#include "services/web_services_manager.h"
#include "tests/platform/net/raw_http_server.h"

namespace orvella {
namespace {

// Reports in flight at most; below the peer's listen backlog, so no
// connection waits for a SYN retry.
constexpr int kBatch = 32;

void BM_StatisticsReport(benchmark::State& state) {
  testing::RawHttpServer peer("{\"ok\":1}");
  Journal journal;
  Log log(journal);
  Device device(journal);
  HttpClient http(HttpSettings{}, journal, device);
  const auto shared =
      WebServicesManager::Shared::Configure(peer.Url(""), Secret("0a1b2c3d-4e5f-6789-abcd-ef0123456789"));
  WebServicesManager manager(shared, http, device, log);

  int sent = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        manager.SendStatisticalData2WS("insertMarker", "t-0001", "Caff\xc3\xa8 Centrale", "2D", "45.4642", "9.19", "1"));
    if (++sent % kBatch == 0) {
      state.PauseTiming();
      bool settled = http.WaitUntilSettled(30);
      http.DeliverCompleted();
      state.ResumeTiming();
      if (!settled) {
        state.SkipWithError("replies did not arrive");
        break;
      }
    }
  }
  http.WaitUntilSettled(30);
  http.DeliverCompleted();
}
BENCHMARK(BM_StatisticsReport)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvella

BENCHMARK_MAIN();
