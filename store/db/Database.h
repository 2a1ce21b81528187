#pragma once
// RAII wrapper over one SQLite connection and its prepared statements.
#include "store/db/Value.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gondar::store {

class Statement;

class Database {
public:
    enum class OpenMode { ReadWrite, ReadWriteCreate };

    // Throws DatabaseError when the file cannot be opened (with ReadWrite it must already exist).
    Database(const std::filesystem::path& file, OpenMode mode);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Statement prepare(const std::string& sql);
    // Runs one or more statements without parameters or results.
    void executeScript(const std::string& sql);
    // Runs one statement with bound parameters, discarding any rows. The prepared statement is kept for the
    // next call with the same text (row saves repeat a handful of statements thousands of times).
    void execute(const std::string& sql, const std::vector<Value>& params = {});

    std::int64_t lastInsertRowId() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
};

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    void bind(int index, const Value& value); // 1-based
    void bindAll(const std::vector<Value>& values);
    bool step(); // true while a row is ready
    void reset();

    int columnCount() const;
    std::string columnName(int column) const;
    std::string declaredType(int column) const; // empty for expressions
    Value column(int column) const;

private:
    [[noreturn]] void fail() const;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace gondar::store
