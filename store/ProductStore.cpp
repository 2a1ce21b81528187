#include "store/ProductStore.h"

#include "store/ProductSchema.h"
#include "store/ProductTable.h"
#include "store/db/ConnectionOptions.h"
#include "store/db/DatabaseError.h"
#include "store/db/Dialect.h"
#include "store/listing/Representation.h"

namespace gondar::store {
namespace {

// Sets the journal mode and tells whether the engine took it (it keeps the old mode while others hold the file).
// A server keeps its own log: it never has the file's write-ahead mode to leave.
bool switchJournalMode(Database& db, std::string_view mode) {
    const std::string sql = db.dialect().journalMode(mode);
    if (sql.empty()) return mode != "wal";
    try {
        Statement statement = db.prepare(sql);
        return statement.step() && statement.column(0).isText() && statement.column(0).text() == mode;
    } catch (const DatabaseError&) {
        return false;
    }
}

Value readValue(const Statement& statement, int column) {
    Value value = statement.column(column);
    return value.isText() ? Value(trimTrailingControls(value.text())) : value;
}

std::vector<Value> trimmedParams(const std::vector<Value>& params) {
    std::vector<Value> out;
    out.reserve(params.size());
    for (const auto& p : params)
        out.push_back(p.isText() ? Value(trimTrailingControls(p.text())) : p);
    return out;
}

std::unique_ptr<Database> openOnServer(const DatabaseServer& server) {
    std::string place; // never the string itself: it may hold a password
    try {
        const std::string shown = connectionPlace(connectionOptions(server.connection));
        if (!shown.empty()) place = " (" + shown + ")";
        auto db = std::make_unique<Database>(openEngine(server));
        createServerProductTable(*db);
        return db;
    } catch (const DatabaseError& error) {
        throw DatabaseError("Não foi possível usar o banco de dados compartilhado" + place + ": " + error.what());
    }
}

std::unique_ptr<Database> open(const DatabaseLocation& location) {
    if (const auto* server = std::get_if<DatabaseServer>(&location)) return openOnServer(*server);
    return std::make_unique<Database>(openEngine(location));
}

} // namespace

ProductStore::Locate ProductStore::localFile(BeforeConnect beforeConnect) {
    return [beforeConnect = std::move(beforeConnect)]() -> DatabaseLocation { return DatabaseFile(beforeConnect()); };
}

Database& ProductStore::connection() {
    if (db_) {
        leaveWriteAheadLog();
        return *db_;
    }
    auto db = open(locate_());
    db->setUp(db->dialect().connectionSetup() + db->dialect().listenForChanges(kProductTable));
    db_ = std::move(db);
    inWriteAheadLog_ = true; // a file left in write-ahead mode by an earlier run is brought back too
    leaveWriteAheadLog();
    return *db_;
}

// At rest xml.db is one self-contained file in rollback-journal mode. Then no lock outlives a transaction, so
// nothing breaks when some other descriptor of the file is closed in this process (POSIX then drops every lock
// the process holds on it, which the write-ahead log needs for the connection's whole life); a copy of the file
// alone is current; other programs read beside us. Retried before each use while another program blocks it.
void ProductStore::leaveWriteAheadLog() {
    if (!inWriteAheadLog_ || bulk_) return;
    inWriteAheadLog_ = !switchJournalMode(*db_, "delete");
}

void ProductStore::emptyTable() {
    emptyProductTable(connection());
}

void ProductStore::execute(const std::string& sql, const std::vector<Value>& params) {
    connection().execute(sql, trimmedParams(params));
}

namespace {

std::vector<std::vector<Value>> readRows(Statement& statement) {
    std::vector<std::vector<Value>> rows;
    while (statement.step()) {
        std::vector<Value> row;
        for (int c = 0; c < statement.columnCount(); ++c)
            row.push_back(readValue(statement, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

std::vector<std::vector<Value>> ProductStore::select(const std::string& sql, const std::vector<Value>& params) {
    Statement statement = connection().prepare(sql);
    statement.bindAll(trimmedParams(params));
    return readRows(statement);
}

std::vector<std::vector<Value>> ProductStore::selectRepeated(const std::string& sql,
                                                             const std::vector<Value>& params) {
    Statement& statement = connection().reusable(sql);
    statement.reset(); // a use that ended in an error may have left it mid-way
    statement.bindAll(trimmedParams(params));
    auto rows = readRows(statement);
    statement.reset(); // releases its read of the table at once
    return rows;
}

void ProductStore::setBulkWrites(bool bulk) {
    Database& db = connection();
    if (bulk) {
        // In the write-ahead log a commit is one append, and unsynced commits there never corrupt the file.
        bulk_ = true;
        inWriteAheadLog_ = switchJournalMode(db, "wal");
        db.executeScript(db.dialect().bulkWrites(true));
        return;
    }
    bulk_ = false;
    db.executeScript(db.dialect().bulkWrites(false));
    // Leaving the log checkpoints it into the file with a sync, making the bulk run's rows durable.
    leaveWriteAheadLog();
}

std::vector<Value> ProductStore::changedRows() {
    std::vector<Value> ids;
    if (db_)
        for (const std::int64_t id : db_->changedRows())
            ids.emplace_back(id);
    return ids;
}

Value ProductStore::total() {
    const auto rows = select("select SUM(pQTD * pVunitario) AS Total from produtos");
    return rows.empty() || rows[0].empty() ? Value() : rows[0][0];
}

} // namespace gondar::store
