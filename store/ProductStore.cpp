#include "store/ProductStore.h"

#include "store/listing/Representation.h"

namespace gondar::store {
namespace {

// Per-row commits must be cheap (the import saves each row on its own) and must survive a crash:
// write-ahead logging makes a commit one append to the log, and synchronous FULL syncs it, so a
// confirmed count is on disk before the call returns. Normal locking lets other programs read the
// file meanwhile; the busy time-out rides out their short locks instead of failing at once.
void configureConnection(Database& db) {
    db.executeScript("PRAGMA busy_timeout=5000; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
}

Value readValue(const Statement& statement, int column) {
    Value value = statement.column(column);
    return value.isText() ? Value(trimTrailingControls(value.text())) : value;
}

std::vector<Value> trimmedParams(const std::vector<Value>& params) {
    std::vector<Value> out;
    out.reserve(params.size());
    for (const auto& p : params) out.push_back(p.isText() ? Value(trimTrailingControls(p.text())) : p);
    return out;
}

} // namespace

ProductStore::ProductStore(BeforeConnect beforeConnect) : beforeConnect_(std::move(beforeConnect)) {}

Database& ProductStore::connection() {
    if (db_) return *db_;
    std::filesystem::path file;
    try {
        file = beforeConnect_();
    } catch (...) {
    }
    auto db = std::make_unique<Database>(file, Database::OpenMode::ReadWrite);
    configureConnection(*db);
    db_ = std::move(db);
    return *db_;
}

void ProductStore::execute(const std::string& sql, const std::vector<Value>& params) {
    connection().execute(sql, trimmedParams(params));
}

std::vector<std::vector<Value>> ProductStore::select(const std::string& sql, const std::vector<Value>& params) {
    Statement statement = connection().prepare(sql);
    statement.bindAll(trimmedParams(params));
    std::vector<std::vector<Value>> rows;
    while (statement.step()) {
        std::vector<Value> row;
        for (int c = 0; c < statement.columnCount(); ++c) row.push_back(readValue(statement, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

void ProductStore::setBulkWrites(bool bulk) {
    if (bulk) {
        connection().executeScript("PRAGMA synchronous=NORMAL;");
        return;
    }
    // The checkpoint syncs the log and the database file, making the bulk run's rows durable.
    connection().executeScript("PRAGMA synchronous=FULL; PRAGMA wal_checkpoint(FULL);");
}

Value ProductStore::total() {
    const auto rows = select("select SUM(pQTD * pVunitario) AS Total from produtos");
    return rows.empty() || rows[0].empty() ? Value() : rows[0][0];
}

} // namespace gondar::store
