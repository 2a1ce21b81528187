#pragma once
// One connection to a database and its prepared statements, over whichever engine it was opened with (see
// EngineFactory.h).
#include "store/db/Engine.h"
#include "store/db/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gondar::store {

class Statement;

class Database {
public:
    explicit Database(std::unique_ptr<Engine> engine);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Statement prepare(const std::string& sql);
    // Runs one or more statements without parameters or results.
    void executeScript(const std::string& sql);
    // Statements that hold for the whole session; run again on a new session after a lost connection.
    void setUp(const std::string& sql) { engine_->setUp(sql); }
    // Runs one statement with bound parameters, discarding any rows. The prepared statement is kept for the
    // next call with the same text (row saves repeat a handful of statements thousands of times).
    void execute(const std::string& sql, const std::vector<Value>& params = {});

    // Runs an INSERT like execute and gives the new row's value of the table's `identity` column.
    std::int64_t insert(const std::string& sql, const std::vector<Value>& params, std::string_view identity);
    // The prepared statement kept for `sql`, as execute keeps it: for a query repeated many times with new
    // parameters. Reset it before binding; one text of SQL serves one use at a time.
    Statement& reusable(const std::string& sql) { return cached(sql); }
    std::int64_t lastInsertRowId() const;
    const Dialect& dialect() const { return engine_->dialect(); }

    // One transaction at a time (see Transaction): a second begin while one is open throws instead of joining
    // it, so an operation started from within another never commits or undoes the other's work.
    void begin();
    void commit();
    void rollback() noexcept;
    bool inTransaction() const { return inTransaction_; }
    std::vector<std::int64_t> changedRows() { return engine_->changedRows(); }

private:
    Statement& cached(const std::string& sql);
    std::unique_ptr<Engine> engine_;
    std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
    bool inTransaction_ = false;
};

class Statement {
public:
    explicit Statement(std::unique_ptr<EngineStatement> statement) : statement_(std::move(statement)) {}
    Statement(Statement&& other) noexcept = default;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    void bind(int index, const Value& value) { statement_->bind(index, value); } // 1-based
    void bindAll(const std::vector<Value>& values);
    bool step() { return statement_->step(); } // true while a row is ready
    void reset() { statement_->reset(); }

    int columnCount() const { return statement_->columnCount(); }
    std::string columnName(int column) const { return statement_->columnName(column); }
    std::string declaredType(int column) const { return statement_->declaredType(column); } // empty for expressions
    Value column(int column) const { return statement_->column(column); }

private:
    std::unique_ptr<EngineStatement> statement_;
};

} // namespace gondar::store
