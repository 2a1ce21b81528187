#pragma once
// The shared engine: one libpq connection to a PostgreSQL server.
#include "store/db/Engine.h"

#include <string>
#include <vector>

struct pg_conn;

namespace gondar::store {

class PostgresStatement;

class PostgresEngine : public Engine {
public:
    // Throws DatabaseError with the server's (or libpq's) message when the connection fails.
    explicit PostgresEngine(const std::string& connection);
    ~PostgresEngine() override;
    PostgresEngine(const PostgresEngine&) = delete;
    PostgresEngine& operator=(const PostgresEngine&) = delete;

    std::unique_ptr<EngineStatement> prepare(const std::string& sql) override;
    void executeScript(const std::string& sql) override;
    std::int64_t lastInsertRowId() override;
    void begin() override;
    void commit() override;
    void rollback() noexcept override;
    const Dialect& dialect() const override;

    std::vector<std::int64_t> changedRows() override;

    // Used by the statements: the live connection (reconnected after the server came back) and its generation,
    // which changes with every reconnection, as prepared statements do not survive one.
    pg_conn* live();
    pg_conn* current() const { return conn_; }
    int generation() const { return generation_; }
    std::string nextStatementName() { return "gondar_" + std::to_string(++statements_); }
    // The statement whose rows are still arriving; another statement that needs the connection makes it take
    // them all first.
    void setReceiving(PostgresStatement* statement) { receiving_ = statement; }
    void finishReceiving();

private:
    pg_conn* conn_ = nullptr;
    int generation_ = 0;
    long statements_ = 0;
    PostgresStatement* receiving_ = nullptr;
    bool inTransaction_ = false;
};

} // namespace gondar::store
