// One frame of a scene of N objects (1,000 to 100,000), for each kind of
// per-frame work on its own and mixed. The cost per object should stay flat
// as N grows: the "per_object" counter and the fitted complexity show it.
// Yardstick: the mixed frame of 10,000 objects stays under 350 us.
// Timed calls and waits are staggered over the frames of one second, so every
// frame carries its share of due work instead of one frame carrying all.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

constexpr double kFps = 30;

double Stagger(int i) { return static_cast<double>(i % static_cast<int>(kFps)) / kFps; }

struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += static_cast<float>(world().time().frameDelta) * 90.0f; }
};

struct Ticker : Component {
  double firstDelay = 0.5;
  int ticks = 0;
  void Start() override { CallRepeating("tick", firstDelay, 1.0, [this] { ++ticks; }); }
};

struct Waiter : Component {
  double firstWait = 0;
  int rounds = 0;
  void Start() override { StartTask(Loop()); }
  Task Loop() {
    co_await WaitSeconds{firstWait};
    for (;;) {
      co_await WaitSeconds{1.0};
      ++rounds;
    }
  }
};

enum class Kind { Updates, TimedCalls, WaitingTasks, Mixed };

void Populate(Scene& s, Kind kind, int count) {
  for (int i = 0; i < count; ++i) {
    auto& o = s.CreateObject("object" + std::to_string(i));
    const bool even = i % 2 == 0;
    if (kind == Kind::Updates || kind == Kind::Mixed) o.Add<Spinner>();
    if (kind == Kind::TimedCalls || (kind == Kind::Mixed && even)) o.Add<Ticker>().firstDelay = Stagger(i);
    if (kind == Kind::WaitingTasks || (kind == Kind::Mixed && !even)) o.Add<Waiter>().firstWait = Stagger(i);
  }
}

void FrameOf(benchmark::State& state, Kind kind) {
  const int count = static_cast<int>(state.range(0));
  testing::TestHost host(1.0 / kFps);
  host.world().RegisterScene("Bench", [&](Scene& s) { Populate(s, kind, count); });
  host.world().LoadSceneNow("Bench");
  host.Step(static_cast<int>(2 * kFps));  // past the first delays, into the steady rhythm
  for (auto _ : state) host.Step();
  state.SetComplexityN(count);
  state.counters["per_object"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Updates(benchmark::State& state) { FrameOf(state, Kind::Updates); }
void BM_TimedCalls(benchmark::State& state) { FrameOf(state, Kind::TimedCalls); }
void BM_WaitingTasks(benchmark::State& state) { FrameOf(state, Kind::WaitingTasks); }
void BM_MixedFrame(benchmark::State& state) { FrameOf(state, Kind::Mixed); }

void ObjectCounts(benchmark::internal::Benchmark* b) {
  for (int n : {1'000, 10'000, 30'000, 100'000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_Updates)->Apply(ObjectCounts);
BENCHMARK(BM_TimedCalls)->Apply(ObjectCounts);
BENCHMARK(BM_WaitingTasks)->Apply(ObjectCounts);
BENCHMARK(BM_MixedFrame)->Apply(ObjectCounts);

}  // namespace
}  // namespace orvella

BENCHMARK_MAIN();
