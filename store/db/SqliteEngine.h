#pragma once
// The embedded engine: one SQLite connection to a file, used by one thread at a time. Opened through openEngine.
#include "store/db/Engine.h"

#include <filesystem>
#include <memory>

namespace gondar::store {

// Throws DatabaseError when the file cannot be opened (without `create` it must already exist).
std::unique_ptr<Engine> openSqliteEngine(const std::filesystem::path& file, bool create);

} // namespace gondar::store
