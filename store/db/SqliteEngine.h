#pragma once
// The embedded engine: one SQLite connection to a file, used by one thread at a time.
#include "store/db/Engine.h"

#include <filesystem>

struct sqlite3;

namespace gondar::store {

class SqliteEngine : public Engine {
public:
    // Throws DatabaseError when the file cannot be opened (without `create` it must already exist).
    SqliteEngine(const std::filesystem::path& file, bool create);
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine&) = delete;
    SqliteEngine& operator=(const SqliteEngine&) = delete;

    std::unique_ptr<EngineStatement> prepare(const std::string& sql) override;
    void executeScript(const std::string& sql) override;
    std::int64_t lastInsertRowId() override;
    void begin() override;
    void commit() override;
    void rollback() noexcept override;
    const Dialect& dialect() const override;

private:
    sqlite3* db_ = nullptr;
};

} // namespace gondar::store
