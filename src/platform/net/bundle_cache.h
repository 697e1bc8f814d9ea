#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace orvella {

class Journal;
class World;

// The engine's cache of downloaded model bundles, one per running app,
// keyed by bundle address and version: a bundle is cached when that
// version of that address is held.
class BundleCache {
 public:
  static BundleCache& Of(World& world);

  bool IsCached(const std::string& url, std::int32_t version) const;
  void Store(const std::string& url, std::int32_t version, std::shared_ptr<const std::string> bytes);
  // The bytes of a cached bundle, or none.
  std::shared_ptr<const std::string> Find(const std::string& url, std::int32_t version) const;

  // Drops every bundle; journaled on the "bundles" channel as "clear".
  void Clear(Journal& journal);

 private:
  std::map<std::pair<std::string, std::int32_t>, std::shared_ptr<const std::string>> bundles_;
};

}  // namespace orvella
