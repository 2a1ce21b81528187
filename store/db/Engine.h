#pragma once
// What the database front asks of an engine: statements that bind, step and read columns, scripts, identities.
#include "store/db/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gondar::store {

class Dialect;

class EngineStatement {
public:
    virtual ~EngineStatement() = default;
    virtual void bind(int index, const Value& value) = 0; // 1-based
    virtual bool step() = 0;                              // true while a row is ready
    virtual void reset() = 0;                             // back to the start, bindings cleared
    virtual int columnCount() const = 0;
    // As the engine reports it: a server folds the unquoted names of a statement to lower case.
    virtual std::string columnName(int column) const = 0;
    // The type of a column read straight from a table, as the engine declares it there; empty for expressions.
    virtual std::string declaredType(int column) const = 0;
    virtual Value column(int column) const = 0;
};

class Engine {
public:
    virtual ~Engine() = default;
    virtual std::unique_ptr<EngineStatement> prepare(const std::string& sql) = 0;
    // One or more statements without parameters or results.
    virtual void executeScript(const std::string& sql) = 0;
    // Statements that hold for the whole session (settings, listening): run now, and again on every new session an
    // engine opens after a lost connection.
    virtual void setUp(const std::string& sql) = 0;
    // The identity the last insert of this connection was given.
    virtual std::int64_t lastInsertRowId() = 0;
    // One transaction of this connection: what runs between begin and commit is kept whole or not at all (a
    // rollback, a failed commit, a killed process or a lost connection keep none of it).
    virtual void begin() = 0;
    virtual void commit() = 0;
    // Never throws: it runs while an error is on its way out.
    virtual void rollback() noexcept = 0;
    virtual const Dialect& dialect() const = 0;
    // The identities the change notices of other connections named since the last call (see
    // Dialect::changeNotices); none where the engine cannot hear them.
    virtual std::vector<std::int64_t> changedRows() { return {}; }
};

} // namespace gondar::store
