#include "tests/server/shared_postgres.h"

#include <memory>
#include <mutex>

#include "tools/loadtest/postgres_cluster.h"

namespace orvella::server::testing {

std::optional<std::string> FreshPostgresDatabase(std::string* why) {
  static std::mutex mutex;
  static std::unique_ptr<loadtest::PostgresCluster> cluster;
  static int made = 0;
  std::lock_guard lock(mutex);
  if (const auto missing = loadtest::PostgresCluster::WhyUnavailable()) {
    *why = *missing;
    return std::nullopt;
  }
  if (!cluster) cluster = std::make_unique<loadtest::PostgresCluster>(/*durable=*/false);
  return cluster->NewDatabase("test_" + std::to_string(++made));
}

}  // namespace orvella::server::testing
