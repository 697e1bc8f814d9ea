#pragma once
#include <memory>
#include <string>

#include "server/lib/database.h"

namespace orvella::server {

// An SQLite file, created when missing; the empty text is a private
// in-memory store. Throws std::runtime_error when it cannot be opened.
std::unique_ptr<DatabaseConnection> OpenSqlite(const std::string& file);

}  // namespace orvella::server
