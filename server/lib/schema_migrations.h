#pragma once

namespace orvella::server {

class Database;

// Brings the store's tables up to the newest schema version, each step once
// and in order, recorded in schema_versions. Servers starting together on
// one store take turns. Throws std::runtime_error when a step fails or the
// store was made by a newer server.
void MigrateSchema(Database& db);

}  // namespace orvella::server
