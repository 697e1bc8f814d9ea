#pragma once
#include <optional>
#include <string>

namespace orvella::server::testing {

// A fresh empty database on the one throw-away PostgreSQL server this test
// program starts at its first use (and stops at its end); its URL. nullopt
// with *why set when no server can run here.
std::optional<std::string> FreshPostgresDatabase(std::string* why);

}  // namespace orvella::server::testing
