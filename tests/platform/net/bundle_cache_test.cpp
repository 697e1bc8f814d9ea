#include "platform/net/bundle_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

TEST(BundleCache, ABundleIsHeldPerAddressAndVersionUntilCleared) {
  testing::TestHost host;
  BundleCache& cache = BundleCache::Of(host.world());
  EXPECT_EQ(&cache, &BundleCache::Of(host.world())) << "one cache per app";
  cache.Store("https://host/statue", 2, std::make_shared<const std::string>("v2"));
  EXPECT_TRUE(cache.IsCached("https://host/statue", 2));
  EXPECT_FALSE(cache.IsCached("https://host/statue", 3));
  EXPECT_FALSE(cache.IsCached("https://host/other", 2));
  EXPECT_EQ(*cache.Find("https://host/statue", 2), "v2");
  EXPECT_EQ(cache.Find("https://host/statue", 3), nullptr);

  cache.Clear(host.world().journal());
  EXPECT_FALSE(cache.IsCached("https://host/statue", 2));
  EXPECT_EQ(host.world().journal().Texts("bundles"), std::vector<std::string>{"clear"});
}

}  // namespace
}  // namespace orvella
