// The 3D presenter's load of the demo statue when its bundle is already in
// the cache (a second sighting of the target): the cached request, Open
// (the whole bundle read and checked), LoadAsset of the first asset,
// Instantiate under the target object and Unload. The instance is destroyed
// between iterations with the timer paused.
// Yardstick: a frame at 30 frames a second, 33 ms; the load should take a
// small part of one so that showing the model does not stutter the camera.
// Measured: about 0.39 ms for the 7.7 KB statue, an eighty-fifth of a frame
// (Release, median of 9, 15 cores under load); no one step dominates.
#include <benchmark/benchmark.h>

#include "bench/presenters/demo_bundle.h"
#include "platform/bundle/bundle.h"
#include "platform/engine/scene.h"
#include "platform/net/bundle_cache.h"
#include "platform/net/bundle_request.h"
#include "presenters/bundle/bundle_components.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

constexpr const char* kAddress = "https://content.example/media/assetbundles/statue/Android/statue.bundle";
constexpr std::int32_t kVersion = 3;

void BM_CachedModelLoad(benchmark::State& state) {
  testing::TestHost host;
  SceneObject* target = nullptr;
  host.LoadScene([&](Scene& scene) { target = &scene.CreateObject("targetTemplate3D"); });
  Scene& scene = *host.world().scene();
  const ComponentRegistry& registry = BundleComponentsOf(host.world());
  BundleCache& cache = BundleCache::Of(host.world());
  const std::string bytes = bench::DemoBundleBytes("statue");
  if (bytes.empty()) {
    state.SkipWithError("no demo statue bundle");
    return;
  }
  cache.Store(kAddress, kVersion, bytes);

  for (auto _ : state) {
    const std::shared_ptr<BundleRequest> request = cache.Request(kAddress, kVersion);
    Bundle bundle = cache.Open(*request, registry);
    const std::shared_ptr<const ObjectTemplate> asset = bundle.LoadAsset(bundle.assetNames().front());
    SceneObject& instance = Instantiate(*asset, scene, registry, target);
    bundle.Unload();
    benchmark::DoNotOptimize(&instance);

    state.PauseTiming();
    scene.Destroy(instance);
    host.Step();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_CachedModelLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvella

BENCHMARK_MAIN();
