#include "store/db/PostgresEngine.h"

#include "store/db/DatabaseError.h"
#include "store/db/Dialect.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace gondar::store {
namespace {

// Type identities of the server's built-in types (pg_type.oid), fixed across versions.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700, kFloat8 = 701, kVarchar = 1043,
              kNumeric = 1700;

// The name the server gives a built-in type; any other by its number, which no table column in use needs.
std::string typeName(Oid type) {
    switch (type) {
    case kBool:
        return "BOOLEAN";
    case kInt2:
        return "SMALLINT";
    case kInt4:
        return "INTEGER";
    case kInt8:
        return "BIGINT";
    case kText:
        return "TEXT";
    case kFloat4:
        return "REAL";
    case kFloat8:
        return "DOUBLE PRECISION";
    case kVarchar:
        return "CHARACTER VARYING";
    case kNumeric:
        return "NUMERIC";
    default:
        return "TYPE " + std::to_string(type);
    }
}

std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string connectionMessage(PGconn* conn) {
    return withoutTrailingBlanks(conn ? PQerrorMessage(conn) : "");
}

// The server's own words for a failed statement; libpq's when the connection itself failed.
std::string resultMessage(PGconn* conn, const PGresult* result) {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return primary ? std::string(primary) : connectionMessage(conn);
}

// A message said once libpq has read everything there was: by then it knows whether the connection is gone.
std::string explained(PGconn* conn, const std::string& message) {
    if (PQstatus(conn) != CONNECTION_BAD) return message;
    return "A conexão com o banco de dados compartilhado caiu (" + message + "); ela é refeita no próximo uso";
}

bool succeeded(const PGresult* result) {
    const auto status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
}

// A result of libpq, cleared when the scope ends.
struct Result {
    explicit Result(PGresult* result) : value(result) {}
    ~Result() { PQclear(value); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    PGresult* value;
};

std::string parameterText(const Value& value) {
    if (value.isInteger()) return std::to_string(value.integer());
    if (value.isText()) return value.text();
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.real()).ptr;
    return std::string(buffer, end); // the shortest text that reads back as the same double
}

void ignoreNotice(void*, const char*) {}

class PostgresStatement;

class PostgresEngine : public Engine {
public:
    explicit PostgresEngine(const std::string& connection);
    ~PostgresEngine() override;
    PostgresEngine(const PostgresEngine&) = delete;
    PostgresEngine& operator=(const PostgresEngine&) = delete;

    std::unique_ptr<EngineStatement> prepare(const std::string& sql) override;
    void executeScript(const std::string& sql) override;
    void setUp(const std::string& sql) override;
    std::int64_t lastInsertRowId() override;
    void begin() override;
    void commit() override;
    void rollback() noexcept override;
    const Dialect& dialect() const override { return postgresDialect(); }
    std::vector<std::int64_t> changedRows() override;

    // Used by the statements: the live connection (reconnected after the server came back) and its generation,
    // which changes with every reconnection, as prepared statements do not survive one.
    PGconn* live();
    PGconn* current() const { return conn_; }
    int generation() const { return generation_; }
    std::string nextStatementName() { return "gondar_" + std::to_string(++statements_); }
    // The statement whose rows are still arriving; another statement that needs the connection makes it take
    // them all first.
    void setReceiving(PostgresStatement* statement) { receiving_ = statement; }
    void finishReceiving();

private:
    PGconn* conn_ = nullptr;
    int generation_ = 0;
    long statements_ = 0;
    PostgresStatement* receiving_ = nullptr;
    bool inTransaction_ = false;
    std::string setUp_; // what every new session runs again
};

// One prepared statement. Its rows arrive one by one (single-row mode), so a long listing never sits whole in
// libpq's buffers; the statement is prepared again when the connection was re-established meanwhile.
class PostgresStatement : public EngineStatement {
public:
    PostgresStatement(PostgresEngine& engine, std::string sql) : engine_(engine), sql_(std::move(sql)) {
        prepareOnServer();
    }
    // The server forgets the statement too; a connection already gone took it along (and is not made again here).
    ~PostgresStatement() override {
        discard();
        PGconn* conn = engine_.current();
        if (generation_ != engine_.generation() || PQstatus(conn) != CONNECTION_OK) return;
        engine_.finishReceiving();
        PQclear(PQexec(conn, ("DEALLOCATE " + name_).c_str()));
    }
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;

    void bind(int index, const Value& value) override {
        if (index < 1 || index > static_cast<int>(params_.size())) throw DatabaseError("column index out of range");
        auto& slot = params_[static_cast<std::size_t>(index - 1)];
        if (value.isNull())
            slot.reset();
        else
            slot = parameterText(value);
    }

    bool step() override {
        if (state_ == State::Idle) start();
        clearRow();
        if (!pending_.empty()) {
            row_ = pending_.front();
            pending_.pop_front();
            return true;
        }
        if (deferredError_) {
            const std::string message = *deferredError_;
            deferredError_.reset();
            throw DatabaseError(message);
        }
        if (state_ != State::Receiving) return false;
        return receiveOne(false);
    }

    void reset() override {
        discard();
        for (auto& p : params_)
            p.reset();
    }

    int columnCount() const override { return static_cast<int>(names_.size()); }
    std::string columnName(int column) const override { return names_.at(static_cast<std::size_t>(column)); }

    std::string declaredType(int column) const override {
        if (tables_.at(static_cast<std::size_t>(column)) == InvalidOid) return "";
        return typeName(types_[static_cast<std::size_t>(column)]);
    }

    Value column(int column) const override {
        if (!row_ || PQgetisnull(row_, 0, column)) return Value();
        const char* text = PQgetvalue(row_, 0, column);
        switch (types_.at(static_cast<std::size_t>(column))) {
        case kBool:
            return Value(static_cast<std::int64_t>(text[0] == 't' ? 1 : 0));
        case kInt2:
        case kInt4:
        case kInt8: {
            std::int64_t number = 0;
            std::from_chars(text, text + PQgetlength(row_, 0, column), number);
            return Value(number);
        }
        case kFloat4:
        case kFloat8:
        case kNumeric: {
            double number = 0;
            std::from_chars(text, text + PQgetlength(row_, 0, column), number);
            return Value(number);
        }
        default:
            return Value(std::string(text, static_cast<std::size_t>(PQgetlength(row_, 0, column))));
        }
    }

    // Another statement needs the connection: the rest of this one's rows wait here.
    void receiveAll() {
        while (state_ == State::Receiving)
            receiveOne(true);
    }

private:
    enum class State { Idle, Receiving, Done };

    void prepareOnServer() {
        engine_.finishReceiving();
        PGconn* conn = engine_.live();
        name_ = engine_.nextStatementName();
        generation_ = engine_.generation();
        const Result prepared(PQprepare(conn, name_.c_str(), sql_.c_str(), 0, nullptr));
        if (!succeeded(prepared.value)) throw DatabaseError(explained(conn, resultMessage(conn, prepared.value)));
        const Result described(PQdescribePrepared(conn, name_.c_str()));
        if (!succeeded(described.value)) throw DatabaseError(explained(conn, resultMessage(conn, described.value)));
        params_.assign(static_cast<std::size_t>(PQnparams(described.value)), std::nullopt);
        names_.clear();
        types_.clear();
        tables_.clear();
        for (int c = 0; c < PQnfields(described.value); ++c) {
            names_.push_back(PQfname(described.value, c));
            types_.push_back(PQftype(described.value, c));
            tables_.push_back(PQftable(described.value, c));
        }
    }

    void start() {
        engine_.finishReceiving();
        PGconn* conn = engine_.live();
        if (generation_ != engine_.generation()) {
            const auto params = params_;
            prepareOnServer();
            params_ = params;
        }
        std::vector<const char*> values;
        for (const auto& p : params_)
            values.push_back(p ? p->c_str() : nullptr);
        if (!PQsendQueryPrepared(conn, name_.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr,
                                 0))
            throw DatabaseError(connectionMessage(conn));
        PQsetSingleRowMode(conn);
        state_ = State::Receiving;
        engine_.setReceiving(this);
    }

    // Takes the next result: a row (kept as the current one, or queued) or the end of the statement.
    bool receiveOne(bool queue) {
        PGconn* conn = engine_.current();
        PGresult* result = PQgetResult(conn);
        if (result && PQresultStatus(result) == PGRES_SINGLE_TUPLE) {
            if (queue)
                pending_.push_back(result);
            else
                row_ = result;
            return true;
        }
        std::optional<std::string> error;
        if (result && !succeeded(result)) error = resultMessage(conn, result);
        PQclear(result);
        while ((result = PQgetResult(conn)))
            PQclear(result);
        state_ = State::Done;
        engine_.setReceiving(nullptr);
        if (error) error = explained(conn, *error);
        if (error && queue) deferredError_ = error;
        if (error && !queue) throw DatabaseError(*error);
        return false;
    }

    void clearRow() {
        PQclear(row_);
        row_ = nullptr;
    }

    void discard() {
        if (state_ == State::Receiving) {
            PGconn* conn = engine_.current();
            while (PGresult* result = PQgetResult(conn))
                PQclear(result);
            engine_.setReceiving(nullptr);
        }
        clearRow();
        for (PGresult* r : pending_)
            PQclear(r);
        pending_.clear();
        deferredError_.reset();
        state_ = State::Idle;
    }

    PostgresEngine& engine_;
    std::string sql_;
    std::string name_;
    int generation_ = 0;
    std::vector<std::optional<std::string>> params_;
    std::vector<std::string> names_;
    std::vector<Oid> types_;
    std::vector<Oid> tables_;
    State state_ = State::Idle;
    PGresult* row_ = nullptr;
    std::deque<PGresult*> pending_;
    std::optional<std::string> deferredError_;
};

PostgresEngine::PostgresEngine(const std::string& connection) {
    conn_ = PQconnectdb(connection.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string message = connectionMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw DatabaseError(message);
    }
    PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
    PQsetClientEncoding(conn_, "UTF8");
}

PostgresEngine::~PostgresEngine() {
    PQfinish(conn_);
}

PGconn* PostgresEngine::live() {
    if (PQstatus(conn_) == CONNECTION_OK) return conn_;
    // The server dropped the open transaction with the connection; a new session would go on outside it and keep
    // the rest alone.
    if (inTransaction_) throw DatabaseError(explained(conn_, connectionMessage(conn_)));
    receiving_ = nullptr;
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) throw DatabaseError(connectionMessage(conn_));
    PQsetClientEncoding(conn_, "UTF8");
    ++generation_;
    PQclear(PQexec(conn_, setUp_.c_str())); // a new session has none of the settings, and listens to nothing
    return conn_;
}

void PostgresEngine::finishReceiving() {
    if (!receiving_) return;
    PostgresStatement* statement = receiving_;
    receiving_ = nullptr;
    statement->receiveAll();
}

std::unique_ptr<EngineStatement> PostgresEngine::prepare(const std::string& sql) {
    return std::make_unique<PostgresStatement>(*this, dialect().parameters(sql));
}

void PostgresEngine::executeScript(const std::string& sql) {
    finishReceiving();
    PGconn* conn = live();
    const Result result(PQexec(conn, sql.c_str()));
    if (!succeeded(result.value)) throw DatabaseError(explained(conn, resultMessage(conn, result.value)));
}

void PostgresEngine::setUp(const std::string& sql) {
    executeScript(sql);
    setUp_ += sql;
}

std::int64_t PostgresEngine::lastInsertRowId() {
    finishReceiving();
    const Result result(PQexec(live(), "SELECT lastval()"));
    if (PQresultStatus(result.value) != PGRES_TUPLES_OK || PQntuples(result.value) != 1) return 0;
    return std::stoll(PQgetvalue(result.value, 0, 0));
}

void PostgresEngine::begin() {
    executeScript("BEGIN");
    inTransaction_ = true;
}

// COMMIT of a transaction a failed statement aborted answers ROLLBACK, without an error.
void PostgresEngine::commit() {
    finishReceiving();
    PGconn* conn = live();
    inTransaction_ = false;
    const Result result(PQexec(conn, "COMMIT"));
    if (!succeeded(result.value)) throw DatabaseError(explained(conn, resultMessage(conn, result.value)));
    if (std::string_view(PQcmdStatus(result.value)) != "COMMIT")
        throw DatabaseError("O servidor desfez a transação em vez de gravá-la");
}

void PostgresEngine::rollback() noexcept {
    if (!inTransaction_) return;
    inTransaction_ = false;
    try {
        finishReceiving();
    } catch (const std::exception&) {
        // Only memory can run out while the rest of a statement's rows are queued (its errors wait in the
        // statement); the ROLLBACK is still sent, and nothing may leave here while an error is on its way out.
    }
    if (PQstatus(conn_) == CONNECTION_OK) PQclear(PQexec(conn_, "ROLLBACK"));
}

std::vector<std::int64_t> PostgresEngine::changedRows() {
    std::vector<std::int64_t> ids;
    if (receiving_ || PQstatus(conn_) != CONNECTION_OK || !PQconsumeInput(conn_)) return ids;
    while (PGnotify* notify = PQnotifies(conn_)) {
        // This connection knows its own changes; only the others' are news.
        if (notify->be_pid != PQbackendPID(conn_)) ids.push_back(std::atoll(notify->extra));
        PQfreemem(notify);
    }
    return ids;
}

} // namespace

std::unique_ptr<Engine> openPostgresEngine(const std::string& connection) {
    return std::make_unique<PostgresEngine>(connection);
}

} // namespace gondar::store
