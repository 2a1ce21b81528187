#include "store/db/SqliteEngine.h"

#include "store/db/DatabaseError.h"
#include "store/db/Dialect.h"

#include <sqlite3.h>

namespace gondar::store {
namespace {

class SqliteStatement : public EngineStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) fail();
        // An empty statement (only blanks or comments) prepares to nothing; treat it as the engine would a syntax
        // error.
        if (!stmt_) throw DatabaseError("Comando SQL vazio");
    }
    ~SqliteStatement() override { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int index, const Value& value) override {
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

    bool step() override {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // sqlite3_errmsg still describes this failure until the next call on the connection.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(stmt_);
        throw DatabaseError(message);
    }

    void reset() override {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    int columnCount() const override { return sqlite3_column_count(stmt_); }

    std::string columnName(int column) const override {
        const char* name = sqlite3_column_name(stmt_, column);
        return name ? name : "";
    }

    std::string declaredType(int column) const override {
        const char* type = sqlite3_column_decltype(stmt_, column);
        return type ? type : "";
    }

    Value column(int column) const override {
        switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(stmt_, column));
        case SQLITE_NULL:
            return Value();
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
            return Value(std::string(text ? text : "", size));
        }
        }
    }

private:
    [[noreturn]] void fail() const { throw DatabaseError(sqlite3_errmsg(db_)); }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteEngine : public Engine {
public:
    SqliteEngine(const std::filesystem::path& file, bool create);
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine&) = delete;
    SqliteEngine& operator=(const SqliteEngine&) = delete;

    std::unique_ptr<EngineStatement> prepare(const std::string& sql) override;
    void executeScript(const std::string& sql) override;
    // A file's connection is never lost, so its session is never opened again.
    void setUp(const std::string& sql) override { executeScript(sql); }
    std::int64_t lastInsertRowId() override;
    void begin() override;
    void commit() override;
    void rollback() noexcept override;
    const Dialect& dialect() const override { return sqliteDialect(); }

private:
    sqlite3* db_ = nullptr;
};

SqliteEngine::SqliteEngine(const std::filesystem::path& file, bool create) {
    // A connection serves one thread, so SQLite's own lock around every call is dropped: reading a large table
    // makes several calls a row.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteEngine::~SqliteEngine() {
    sqlite3_close_v2(db_);
}

std::unique_ptr<EngineStatement> SqliteEngine::prepare(const std::string& sql) {
    return std::make_unique<SqliteStatement>(db_, sql);
}

void SqliteEngine::executeScript(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

std::int64_t SqliteEngine::lastInsertRowId() {
    return sqlite3_last_insert_rowid(db_);
}

// IMMEDIATE takes the write lock at once (waiting out other programs through the busy time-out), so a long write
// never fails half-way for a lock another writer took meanwhile. The journal, in either mode, undoes on the next
// open whatever a killed process left of it.
void SqliteEngine::begin() {
    executeScript("BEGIN IMMEDIATE");
}

void SqliteEngine::commit() {
    executeScript("COMMIT");
}

// Some failures (a full disk, an I/O error) already rolled the transaction back; there is then nothing to end.
void SqliteEngine::rollback() noexcept {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace

std::unique_ptr<Engine> openSqliteEngine(const std::filesystem::path& file, bool create) {
    return std::make_unique<SqliteEngine>(file, create);
}

} // namespace gondar::store
