#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "server/lib/database.h"

namespace orvella::server {

// A PostgreSQL server by its libpq URL. Throws std::runtime_error with
// libpq's reason (never the URL) when it cannot connect.
std::unique_ptr<DatabaseConnection> ConnectPostgres(const std::string& url);

// sql with each "?" outside quoted text numbered "$1", "$2"... as
// PostgreSQL wants its parameters.
std::string NumberedParameters(std::string_view sql);

}  // namespace orvella::server
