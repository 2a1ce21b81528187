/*
 * Runs SQL over one engine connection, keeping each prepared statement under its exact text so
 * that a repeated call only resets and binds it again. Execute and insert share that cache, and a
 * flag kept here admits one transaction at a time.
 */
#include "store/db/Database.h"

#include "store/db/DatabaseError.h"
#include "store/db/Dialect.h"

namespace gondar::store {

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

Statement& Database::cached(const std::string& sql) {
    auto& slot = cache_[sql];
    if (!slot) {
        try {
            slot = std::make_unique<Statement>(engine_->prepare(sql));
        } catch (...) {
            // The lookup above already added an empty slot for this text, which a failed prepare
            // would leave behind.
            cache_.erase(sql);
            throw;
        }
    }
    return *slot;
}

void Database::execute(const std::string& sql, const std::vector<Value>& params) {
    Statement& statement = cached(sql);
    // An earlier run that threw while stepping never reached the reset at the end.
    statement.reset();
    statement.bindAll(params);
    while (statement.step()) {
    }
    statement.reset(); // releases the statement's read of the table at once
}

std::int64_t Database::insert(const std::string& sql, const std::vector<Value>& params, std::string_view identity) {
    const std::string returning = dialect().returning(sql, identity);
    // Unchanged text means the dialect adds no RETURNING, so the connection is asked for the id
    // instead.
    if (returning == sql) {
        execute(sql, params);
        return lastInsertRowId();
    }
    Statement& statement = cached(returning);
    statement.reset();
    statement.bindAll(params);
    // The id is the returned row's first column, or 0 when no row comes back.
    const std::int64_t id = statement.step() ? statement.column(0).integer() : 0;
    while (statement.step()) {
    }
    statement.reset();
    return id;
}

void Database::begin() {
    if (inTransaction_) throw DatabaseError("Outra gravação na tabela ainda não terminou; tente de novo em seguida");
    engine_->begin();
    // Set only once the engine has begun, so a begin that throws does not block the next one.
    inTransaction_ = true;
}

void Database::commit() {
    inTransaction_ = false; // a failed commit leaves nothing to join either: the rollback that follows ends it
    try {
        engine_->commit();
    } catch (...) {
        engine_->rollback();
        throw;
    }
}

void Database::rollback() noexcept {
    inTransaction_ = false;
    engine_->rollback();
}

std::int64_t Database::lastInsertRowId() const {
    return engine_->lastInsertRowId();
}

void Statement::bindAll(const std::vector<Value>& values) {
    // Parameters count from 1: values[0] goes to parameter 1.
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(static_cast<int>(i + 1), values[i]);
}

} // namespace gondar::store
