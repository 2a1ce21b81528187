#pragma once
// Where a database lives, and the engine that opens it: SQLite for a file, PostgreSQL for a server. The only place
// that knows the engines by name; everything above talks to an Engine.
#include "store/db/Engine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

namespace gondar::store {

// A file of the embedded engine. Opening never creates it unless asked to.
struct DatabaseFile {
    enum class WhenMissing { Fail, Create };
    explicit DatabaseFile(std::filesystem::path file, WhenMissing whenMissing = WhenMissing::Fail)
        : path(std::move(file)), missing(whenMissing) {}
    std::filesystem::path path;
    WhenMissing missing;
};

// A PostgreSQL server, by a libpq connection string.
struct DatabaseServer {
    explicit DatabaseServer(std::string connectionString) : connection(std::move(connectionString)) {}
    std::string connection;
};

using DatabaseLocation = std::variant<DatabaseFile, DatabaseServer>;

// Connects. Throws DatabaseError with the engine's reason when it cannot.
std::unique_ptr<Engine> openEngine(const DatabaseLocation& location);

} // namespace gondar::store
