#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bundle/object_template.h"
#include "platform/bundle/wav_sound.h"

namespace orvella {

class ComponentRegistry;
class Scene;
class SceneObject;

// How much one bundle may hold; over any, it is refused.
struct BundleLimits {
  // The entries' declared sizes and the models' decoded textures together.
  std::uint64_t maxUnpackedBytes = std::uint64_t{256} << 20;
  std::size_t maxObjects = 10'000;  // over all its templates
  std::size_t maxEntries = 10'000;
  int maxTextureSide = 4096;  // pixels
};

// A model bundle (docs/bundle-format.md), read whole and checked when it
// opens: the manifest, every template against the registry, every .glb
// (its texture decoded) and .wav. Opening either gives a bundle that is
// entirely valid or throws BundleError with the first fault and its place
// (a model's fault names the first asset and object that use it), keeping
// nothing.
// Main thread or any one thread; it journals nothing.
class Bundle {
 public:
  static Bundle Open(const std::filesystem::path& file, const ComponentRegistry& registry, const BundleLimits& limits = {});
  static Bundle Read(std::string_view bytes, const ComponentRegistry& registry, const BundleLimits& limits = {});

  // In the manifest's order.
  const std::vector<std::string>& assetNames() const { return assetNames_; }
  // Throws BundleError for an unknown name or once unloaded. The template
  // outlives the bundle.
  std::shared_ptr<const ObjectTemplate> LoadAsset(std::string_view name) const;
  // The sound of a .wav entry, or none.
  const WavSound* Sound(std::string_view entry) const;
  // Drops the bundle's contents; templates loaded and objects instantiated
  // from them stay.
  void Unload();
  bool loaded() const { return loaded_; }

 private:
  Bundle() = default;

  std::vector<std::string> assetNames_;
  std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> templates_;
  std::map<std::string, std::shared_ptr<const WavSound>, std::less<>> sounds_;
  bool loaded_ = false;
};

// Makes an instance of `object` in `scene` under `parent` (a root without
// one): objects with the template's names, tags, active flags, local
// transforms and components, the root named NAME + "(Clone)".
SceneObject& Instantiate(const ObjectTemplate& object, Scene& scene, const ComponentRegistry& registry,
                         SceneObject* parent = nullptr);

}  // namespace orvella
