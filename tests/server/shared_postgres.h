#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvella::server::testing {

// A fresh empty database on the one throw-away PostgreSQL server this test
// program starts at its first use (and stops at its end); its URL. nullopt
// with *why set when no server can run here.
std::optional<std::string> FreshPostgresDatabase(std::string* why);

// The store engines the server runs on, for tests written once for both.
enum class StoreEngine { Sqlite, Postgres };

inline std::string EngineName(const ::testing::TestParamInfo<StoreEngine>& info) {
  return info.param == StoreEngine::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace orvella::server::testing
