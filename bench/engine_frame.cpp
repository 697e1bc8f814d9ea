// One frame of a scene of 1,000 objects, each with two components; half of
// the objects have a repeating timed call and half a task that waits.
#include <benchmark/benchmark.h>

#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += static_cast<float>(world().time().frameDelta) * 90.0f; }
};

struct Ticker : Component {
  int ticks = 0;
  void Start() override { CallRepeating("tick", 0.5, 1.0, [this] { ++ticks; }); }
};

struct Waiter : Component {
  int rounds = 0;
  void Start() override { StartTask(Loop()); }
  Task Loop() {
    for (;;) {
      co_await WaitSeconds{2.0};
      ++rounds;
    }
  }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
  testing::TestHost host(1.0 / 30);
  host.world().RegisterScene("Bench", [](Scene& s) {
    for (int i = 0; i < 1000; ++i) {
      auto& o = s.CreateObject("object" + std::to_string(i));
      o.Add<Spinner>();
      if (i % 2 == 0)
        o.Add<Ticker>();
      else
        o.Add<Waiter>();
    }
  });
  host.world().LoadSceneNow("Bench");
  host.Step(2);
  for (auto _ : state) host.Step();
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvella

BENCHMARK_MAIN();
