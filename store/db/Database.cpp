#include "store/db/Database.h"

#include "store/db/DatabaseError.h"

#include <sqlite3.h>

namespace gondar::store {

Database::Database(const std::filesystem::path& file, OpenMode mode) {
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::ReadWriteCreate) flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() {
    cache_.clear(); // statements are finalised before their connection
    sqlite3_close_v2(db_);
}

Statement Database::prepare(const std::string& sql) { return Statement(db_, sql); }

void Database::executeScript(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

void Database::execute(const std::string& sql, const std::vector<Value>& params) {
    auto& slot = cache_[sql];
    if (!slot) {
        try {
            slot = std::make_unique<Statement>(db_, sql);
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

std::int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) fail();
    // An empty statement (only blanks or comments) prepares to nothing; treat it as the engine would a syntax error.
    if (!stmt_) throw DatabaseError("Comando SQL vazio");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }

void Statement::fail() const { throw DatabaseError(sqlite3_errmsg(db_)); }

void Statement::bind(int index, const Value& value) {
    int rc;
    if (value.isNull())
        rc = sqlite3_bind_null(stmt_, index);
    else if (value.isInteger())
        rc = sqlite3_bind_int64(stmt_, index, value.integer());
    else if (value.isReal())
        rc = sqlite3_bind_double(stmt_, index, value.real());
    else
        rc = sqlite3_bind_text(stmt_, index, value.text().data(), static_cast<int>(value.text().size()),
                               SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) fail();
}

void Statement::bindAll(const std::vector<Value>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) bind(static_cast<int>(i + 1), values[i]);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // sqlite3_errmsg still describes this failure until the next call on the connection.
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(stmt_);
    throw DatabaseError(message);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::columnName(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
}

std::string Statement::declaredType(int column) const {
    const char* type = sqlite3_column_decltype(stmt_, column);
    return type ? type : "";
}

Value Statement::column(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt_, column));
    case SQLITE_NULL:
        return Value();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return Value(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))));
    }
    }
}

} // namespace gondar::store
