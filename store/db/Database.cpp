#include "store/db/Database.h"

#include "store/db/SqliteEngine.h"

namespace gondar::store {

Database::Database(const std::filesystem::path& file, OpenMode mode)
    : engine_(std::make_unique<SqliteEngine>(file, mode == OpenMode::ReadWriteCreate)) {}

Database::Database(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}

Database::~Database() {
    cache_.clear(); // statements are finalised before their connection
}

Statement Database::prepare(const std::string& sql) {
    return Statement(engine_->prepare(sql));
}

void Database::executeScript(const std::string& sql) {
    engine_->executeScript(sql);
}

void Database::execute(const std::string& sql, const std::vector<Value>& params) {
    auto& slot = cache_[sql];
    if (!slot) {
        try {
            slot = std::make_unique<Statement>(engine_->prepare(sql));
        } catch (...) {
            cache_.erase(sql);
            throw;
        }
    }
    Statement& statement = *slot;
    statement.reset();
    statement.bindAll(params);
    while (statement.step()) {
    }
    statement.reset(); // releases the statement's read of the table at once
}

std::int64_t Database::lastInsertRowId() const {
    return engine_->lastInsertRowId();
}

void Statement::bindAll(const std::vector<Value>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(static_cast<int>(i + 1), values[i]);
}

} // namespace gondar::store
