// Time a caller spends in one statistics report: building the body and handing
// the request to the background. The network round trip is not in the figure;
// each batch of replies is settled with the timer paused.
#include <benchmark/benchmark.h>

#include "platform/engine/device.h"
#include "platform/engine/simulated_device.h"
#include "platform/engine/journal.h"
#include "platform/engine/log.h"
#include "platform/net/http_client.h"
#include "services/web_services_manager.h"
#include "tests/platform/net/raw_http_server.h"
#include "tests/support/test_host.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace orvella {
namespace {

// Reports in flight at most; below the peer's listen backlog, so no
// connection waits for a SYN retry.
constexpr int kBatch = 32;

void BM_StatisticsReport(benchmark::State& state) {
  testing::RawHttpServer peer("{\"ok\":1}");
  Journal journal;
  Log log(journal);
  SimulatedDevice phone;
  Device device(journal, phone);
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

// 1,000 reports sent 25 a frame while frames keep running, until every reply
// has been delivered; the figure that matters is the longest frame.
void BM_ReportBurstWhileFramesRun(benchmark::State& state) {
  testing::RawHttpServer peer("{\"ok\":1}");
  constexpr int kReports = 1000;
  constexpr int kPerFrame = 25;
  double longestFrame = 0;
  long framesOver1ms = 0;
  long frames = 0;
  for (auto _ : state) {
    testing::TestHost host(1.0 / 60);
    World& world = host.world();
    HttpClient http(HttpSettings{}, world.journal(), world.device());
    world.AddFrameHook(FramePhase::Events, [&] { http.DeliverCompleted(); });
    const auto shared =
        WebServicesManager::Shared::Configure(peer.Url(""), Secret("0a1b2c3d-4e5f-6789-abcd-ef0123456789"));
    WebServicesManager manager(shared, http, world.device(), world.log());
    int sent = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Frames are paced at 60 per second of real time, as on a phone, so the
    // replies arrive while frames run rather than between millions of empty ones.
    auto nextFrame = std::chrono::steady_clock::now();
    while ((sent < kReports || http.InFlight() > 0) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_until(nextFrame);
      nextFrame += std::chrono::microseconds(16667);
      auto begin = std::chrono::steady_clock::now();
      for (int i = 0; i < kPerFrame && sent < kReports; ++i, ++sent)
        manager.SendStatisticalData2WS("interazioni", "t-0001", "", "1", "", "", "", "");
      host.Step();
      std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - begin;
      longestFrame = std::max(longestFrame, took.count());
      ++frames;
      if (took.count() > 1000) ++framesOver1ms;
    }
    if (http.InFlight() > 0) state.SkipWithError("replies did not arrive");
    http.WaitUntilSettled(10);
    world.UnloadScene();
  }
  state.counters["longest_frame_us"] = longestFrame;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["frames_over_1ms"] = static_cast<double>(framesOver1ms);
}
BENCHMARK(BM_ReportBurstWhileFramesRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace orvella

BENCHMARK_MAIN();
