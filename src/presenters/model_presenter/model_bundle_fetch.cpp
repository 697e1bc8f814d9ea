/*
 * Fetches model bundles through the world's cache and turns finished requests into scene objects.
 * RequestModelBundle handles one source at a time; InstantiateFirstAssets then takes the finished
 * requests together.
 */
#include "presenters/model_presenter/model_bundle_fetch.h"

#include "platform/bundle/bundle.h"
#include "platform/bundle/bundle_error.h"
#include "platform/engine/world.h"
#include "platform/net/bundle_cache.h"
#include "platform/net/bundle_request.h"
#include "presenters/bundle/bundle_components.h"

namespace orvella {

// The source is taken by value, as the task goes on over later frames; `request` belongs to the
// caller and is written here.
Task RequestModelBundle(World& world, ModelBundleSource source, std::shared_ptr<BundleRequest>& request) {
  BundleCache& cache = BundleCache::Of(world);
  while (!cache.IsReady()) co_await NextFrame{};
  request = cache.Request(source.url, source.version);
  while (!request->isDone()) co_await NextFrame{};
}

std::vector<SceneObject*> InstantiateFirstAssets(World& world,
                                                 const std::vector<std::shared_ptr<BundleRequest>>& requests) {
  BundleCache& cache = BundleCache::Of(world);
  const ComponentRegistry& registry = BundleComponentsOf(world);
  std::vector<Bundle> bundles;
  std::vector<std::shared_ptr<const ObjectTemplate>> firsts;
  for (const std::shared_ptr<BundleRequest>& request : requests) {
    // This reference holds for one pass: the next emplace_back may move the bundles.
    Bundle& bundle = bundles.emplace_back(cache.Open(*request, registry));
    if (bundle.assetNames().empty()) throw BundleError("no asset in " + request->address());
    firsts.push_back(bundle.LoadAsset(bundle.assetNames().front()));
  }
  std::vector<SceneObject*> instances;
  for (const std::shared_ptr<const ObjectTemplate>& first : firsts)
    instances.push_back(&Instantiate(*first, *world.scene(), registry));
  // Unloaded last, after the templates loaded from them have been instantiated.
  for (Bundle& bundle : bundles) bundle.Unload();
  return instances;
}

}  // namespace orvella
