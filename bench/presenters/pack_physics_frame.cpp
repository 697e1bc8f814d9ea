// One frame of a world holding N instances of the demo gift box (1 to 256)
// with each loose lid given the physics body the pack presenter adds and
// flicked as a drag would, so every lid flies and falls while the rest of
// the pack (colliders, renderers, sounds, particle systems) sits in the
// scene. The "per_pack" counter should stay flat as N grows.
// Yardstick: a frame at 30 frames a second, 33 ms; one pack's share of it
// should be a few microseconds.
// Measured: 0.22 us for the frame of one pack, 0.31 us a pack with 256
// (Release, medians of 9, 15 cores under load).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/presenters/demo_bundle.h"
#include "platform/bundle/bundle.h"
#include "platform/engine/physics_body.h"
#include "platform/engine/scene.h"
#include "presenters/bundle/bundle_components.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

// What the pack presenter gives the loose lid, and the push of a flick.
void Fling(SceneObject& looseLid) {
  auto& body = looseLid.Add<PhysicsBody>();
  body.mass = 1;
  body.drag = 0.001f;
  body.angularDrag = 10;
  body.useGravity = true;
  body.AddForce(Normalized(Vec3{1, 0, 1}) * 6000);
}

void BM_PackPhysicsFrame(benchmark::State& state) {
  const int packs = static_cast<int>(state.range(0));
  testing::TestHost host;
  std::vector<SceneObject*> targets;
  host.LoadScene([&](Scene& scene) {
    for (int i = 0; i < packs; ++i) targets.push_back(&scene.CreateObject("targetTemplate3DPack" + std::to_string(i)));
  });
  Scene& scene = *host.world().scene();
  const ComponentRegistry& registry = BundleComponentsOf(host.world());
  const std::string bytes = bench::DemoBundleBytes("giftbox");
  if (bytes.empty()) {
    state.SkipWithError("no demo gift box bundle");
    return;
  }
  const Bundle bundle = Bundle::Read(bytes, registry);
  const std::shared_ptr<const ObjectTemplate> pack = bundle.LoadAsset(bundle.assetNames().front());
  std::vector<PhysicsBody*> lids;
  for (SceneObject* target : targets) {
    SceneObject& looseLid = *Instantiate(*pack, scene, registry, target).FindChild("LooseLid");
    Fling(looseLid);
    lids.push_back(looseLid.ComponentOf<PhysicsBody>());
  }
  host.Step(2);  // the components start and the flick is spent
  if (lids.front()->velocity == Vec3::Zero()) {
    state.SkipWithError("the loose lid does not fly");
    return;
  }

  for (auto _ : state) host.Step();
  state.SetComplexityN(packs);
  state.counters["per_pack"] =
      benchmark::Counter(packs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PackPhysicsFrame)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace orvella

BENCHMARK_MAIN();
