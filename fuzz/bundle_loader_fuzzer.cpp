// Model bundles as a content server sends them, checked against the app's
// own list of classes. Beyond not crashing: a bundle the loader accepts has
// every asset it lists, each asset is instantiated into a scene whose
// components (the app's real behaviours) then run a few frames and end, and
// templates stay usable after the bundle is unloaded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/bundle/bundle.h"
#include "platform/bundle/bundle_error.h"
#include "platform/bundle/component_registry.h"
#include "platform/engine/clock.h"
#include "platform/engine/scene.h"
#include "platform/engine/simulated_device.h"
#include "platform/engine/world.h"
#include "platform/media/simulated_audio.h"
#include "presenters/bundle/bundle_components.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvella;
  static const ComponentRegistry registry = [] {
    ComponentRegistry app;
    RegisterBundleComponents(app);
    return app;
  }();
  std::optional<Bundle> bundle;
  try {
    bundle.emplace(Bundle::Read(fuzz::AsText(data, size), registry));
  } catch (const BundleError&) {
    return 0;
  }
  std::vector<std::shared_ptr<const ObjectTemplate>> templates;
  for (const std::string& name : bundle->assetNames()) {
    try {
      templates.push_back(bundle->LoadAsset(name));
    } catch (const BundleError& e) {
      fuzz::InvariantBroken("an accepted bundle cannot load its listed asset " + name + ": " + e.what());
    }
  }
  bundle->Unload();

  World world(std::make_unique<VirtualClock>(), fuzz::ScratchFolder() / "storage", std::make_unique<SimulatedDevice>());
  SimulatedAudio audio;
  world.SetService<AudioBackend>(&audio);
  world.RegisterScene("Bundle", [](Scene&) {});
  world.LoadSceneNow("Bundle");
  for (const auto& object : templates) Instantiate(*object, *world.scene(), registry);
  for (int frame = 0; frame < 3; ++frame) world.Step(1.0 / 30);
  world.UnloadScene();
  return 0;
}
