/*
 * Builds an empty product database in a randomly named sibling of the target and renames it into
 * place, unless the target exists already. Existence is checked before the build and again just
 * before the rename, and once building has begun, an outcome other than the rename removes the
 * temporary.
 */
#include "store/workspace/SeedDatabase.h"

#include "store/ProductSchema.h"
#include "store/db/Database.h"
#include "store/db/EngineFactory.h"
#include "store/workspace/FileErrors.h"

#include <random>

namespace gondar::store {
namespace {

std::filesystem::path temporarySibling(const std::filesystem::path& target) {
    std::random_device random;
    return target.parent_path() / (target.filename().string() + ".seed-" + std::to_string(random()));
}

void buildEmptyDatabase(const std::filesystem::path& file) {
    Database db(openEngine(DatabaseFile(file, DatabaseFile::WhenMissing::Create)));
    // SQLite fixes the page size and encoding when the first content is written, so these come
    // before the table.
    db.executeScript("PRAGMA page_size=4096; PRAGMA encoding='UTF-8'; PRAGMA journal_mode=DELETE;");
    db.executeScript(productTableDefinition(db.dialect()) + ";");
    // sqlite_sequence exists only once an AUTOINCREMENT table has been created; a seq of 0 makes
    // the first id 1.
    db.executeScript("INSERT INTO sqlite_sequence (name, seq) VALUES ('produtos', 0);");
}

} // namespace

void writeSeedDatabase(const std::filesystem::path& target) {
    std::error_code error;
    if (std::filesystem::exists(target, error)) return;
    const auto temporary = temporarySibling(target);
    try {
        buildEmptyDatabase(temporary);
    } catch (const std::exception& failure) {
        std::filesystem::remove(temporary, error);
        throwCannotCreate(target, failure.what());
    }
    if (std::filesystem::exists(target, error)) { // someone else seeded it meanwhile: theirs stays
        std::filesystem::remove(temporary, error);
        return;
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throwCannotCreate(target, error);
    }
}

} // namespace gondar::store
