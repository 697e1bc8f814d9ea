#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/task.h"

namespace orvella {

class BundleRequest;
class SceneObject;
class World;

// One model bundle a presenter fetches: its whole address and version.
struct ModelBundleSource {
  std::string url;
  std::int32_t version = 0;
};

// An awaitable step of a presenter's download task: waits a frame at a time
// until the world's bundle cache is ready, asks it for the bundle (from the
// cache when it holds that address and version, downloaded otherwise) and
// waits until the request is done. `request` holds it from the ask on; it
// must outlive the step. The cache journals the outcome ("bundle" channel).
Task RequestModelBundle(World& world, ModelBundleSource source, std::shared_ptr<BundleRequest>& request);

// One instance of the first asset of each done request's bundle, at the root
// of the world's scene and in the order of the requests; the bundles are
// unloaded, the instances stay. Every bundle is opened and its first asset
// loaded before any instance is made, so a fault leaves no instance behind:
// throws BundleError for a bundle that cannot be opened or holds no asset.
std::vector<SceneObject*> InstantiateFirstAssets(World& world,
                                                 const std::vector<std::shared_ptr<BundleRequest>>& requests);

}  // namespace orvella
