#pragma once
// The shared engine: one libpq connection to a PostgreSQL server. Opened through openEngine.
#include "store/db/Engine.h"

#include <memory>
#include <string>

namespace gondar::store {

// Throws DatabaseError with the server's (or libpq's) message when the connection fails.
std::unique_ptr<Engine> openPostgresEngine(const std::string& connection);

} // namespace gondar::store
