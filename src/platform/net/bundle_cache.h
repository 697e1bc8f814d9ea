#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bundle/bundle.h"

namespace orvella {

class BundleRequest;
class ComponentRegistry;
class World;

// The engine's versioned cache of model bundles, one per running app. It
// holds at most one version per address, as a file under the private
// storage folder whose name carries the address's digest and the version,
// so what is cached outlives a restart of the app. Addresses are taken as
// given and fetched as every content download is: trimmed, "http:" made
// "https:".
//
// Main thread only. A request for a cached address and version is done at
// once without traffic; any other is downloaded through the world's
// HttpClient, written under a temporary name and renamed when whole, and
// then replaces the address's other version. A failed download leaves
// nothing that looks cached and keeps the version held before.
// Journal "bundle": "ADDRESS VERSION cached", "ADDRESS VERSION downloaded"
// or "ADDRESS VERSION failed: REASON"; "bundles": "clear".
//
// An opened bundle gives its asset names, loads an asset as an object
// template and is unloaded keeping what was made from it (bundle.h);
// Instantiate there makes the "(Clone)" objects.
class BundleCache {
 public:
  // The world's cache; the first call makes its folder and hooks the
  // completion of downloads into the frame's events.
  static BundleCache& Of(World& world);

  // Whether requests can be made: the cache is bound to its world.
  bool IsReady() const { return world_ != nullptr; }

  // Needs the world's HttpClient when the bundle is not cached.
  std::shared_ptr<BundleRequest> Request(std::string_view address, std::int32_t version);

  bool IsCached(std::string_view address, std::int32_t version) const;
  // The cached file of that address and version, or none.
  std::optional<std::filesystem::path> File(std::string_view address, std::int32_t version) const;
  // Keeps `bytes` as the address's bundle of that version, replacing any
  // other version; throws std::runtime_error when it cannot be written, and
  // then the version held before stays.
  void Store(std::string_view address, std::int32_t version, std::string_view bytes);

  // The bundle of a request done without error, checked against `registry`.
  // Throws BundleError: for a failed request with its error, and for a
  // refused bundle, which is logged ("Bundle ADDRESS VERSION refused: WHY")
  // and dropped from the cache, so the next request downloads it again
  // instead of meeting the same fault from the cache each time.
  Bundle Open(const BundleRequest& request, const ComponentRegistry& registry);

  // Drops every cached bundle; requests under way still finish.
  void Clear();

  const std::filesystem::path& folder() const { return folder_; }

 private:
  friend class BundleRequest;
  void Bind(World& world);
  void FinishDownloads();
  std::filesystem::path PathOf(const std::string& url, std::int32_t version) const;

  World* world_ = nullptr;
  std::filesystem::path folder_;
  std::vector<std::weak_ptr<BundleRequest>> downloads_;
};

}  // namespace orvella
