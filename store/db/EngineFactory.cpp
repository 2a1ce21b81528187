/*
 * Turns the alternative held by the location into an open engine, which the caller then solely
 * owns.
 */
#include "store/db/EngineFactory.h"

#include "store/db/PostgresEngine.h"
#include "store/db/SqliteEngine.h"

namespace gondar::store {

std::unique_ptr<Engine> openEngine(const DatabaseLocation& location) {
    if (const auto* server = std::get_if<DatabaseServer>(&location)) return openPostgresEngine(server->connection);
    // Only a file is left here; a third alternative in the variant would make std::get throw.
    const auto& file = std::get<DatabaseFile>(location);
    return openSqliteEngine(file.path, file.missing == DatabaseFile::WhenMissing::Create);
}

} // namespace gondar::store
