#include "platform/net/bundle_cache.h"

#include "platform/engine/journal.h"
#include "platform/engine/world.h"

namespace orvella {

BundleCache& BundleCache::Of(World& world) { return world.ClassState<BundleCache>(); }

bool BundleCache::IsCached(const std::string& url, std::int32_t version) const {
  return bundles_.count({url, version}) != 0;
}

void BundleCache::Store(const std::string& url, std::int32_t version, std::shared_ptr<const std::string> bytes) {
  bundles_[{url, version}] = std::move(bytes);
}

std::shared_ptr<const std::string> BundleCache::Find(const std::string& url, std::int32_t version) const {
  auto it = bundles_.find({url, version});
  return it == bundles_.end() ? nullptr : it->second;
}

void BundleCache::Clear(Journal& journal) {
  bundles_.clear();
  journal.Record(channel::kBundles, "clear");
}

}  // namespace orvella
