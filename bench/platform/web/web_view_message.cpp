// Reading a page message by the number of its keys: the cost per key should
// stay flat (an earlier reader took 11 s for 80,000 keys). The addresses are
// far over the size a web view accepts, to measure the reader alone.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/web/web_view_message.h"

namespace orvella {
namespace {

// Distinct keys, and every tenth one given again with a new value.
std::string MessageWithKeys(int keys) {
  std::string address = "orvella://page?";
  for (int i = 0; i < keys; ++i) {
    const int key = i % 10 == 9 ? i - 5 : i;
    address += "key" + std::to_string(key) + "=value" + std::to_string(i) + "&";
  }
  return address;
}

void BM_ParseMessage(benchmark::State& state) {
  const std::string address = MessageWithKeys(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ParseWebViewMessage(address, address.size()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ParseMessage)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvella

BENCHMARK_MAIN();
