#pragma once
// The one connection to the product table (the local xml.db, or a shared server) and the two helper queries: the
// auxiliary one and the totals one.
#include "store/db/Database.h"
#include "store/db/EngineFactory.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace gondar::store {

class ProductStore {
public:
    // Runs before every connection attempt and gives the database file; an error it throws leaves the store
    // unconnected (an empty name would open a temporary database, whose rows are lost at the end of the run).
    using BeforeConnect = std::function<std::filesystem::path()>;
    // Where to connect, asked again before every connection attempt; whatever it throws leaves the store
    // unconnected.
    using Locate = std::function<DatabaseLocation()>;
    using Server = DatabaseServer;

    explicit ProductStore(Locate locate) : locate_(std::move(locate)) {}
    // The local file. Connecting never creates it.
    explicit ProductStore(BeforeConnect beforeConnect) : ProductStore(localFile(std::move(beforeConnect))) {}
    // A shared server (a libpq connection string); the table is created there on first use when missing. Failing
    // to use it throws DatabaseError with one Portuguese sentence (and the server's reason).
    explicit ProductStore(Server server)
        : ProductStore(Locate([server = std::move(server)]() -> DatabaseLocation { return server; })) {}

    static Locate localFile(BeforeConnect beforeConnect);

    // Connects on first use.
    Database& connection();
    bool connected() const { return db_ != nullptr; }
    // How the connected engine spells what differs between engines (connects on first use).
    const Dialect& dialect() { return connection().dialect(); }

    // Deletes every row and starts the identity from 1 again, as one change (see emptyProductTable).
    void emptyTable();

    // Auxiliary query: a statement without result, or a select read in order.
    void execute(const std::string& sql, const std::vector<Value>& params = {});
    std::vector<std::vector<Value>> select(const std::string& sql, const std::vector<Value>& params = {});
    // The same for a query of fixed text run many times (once per invoice, say): prepared once and kept.
    std::vector<std::vector<Value>> selectRepeated(const std::string& sql, const std::vector<Value>& params);

    // During a bulk run (the import) commits go to a write-ahead log and are not synced one by one; ending it
    // checkpoints and syncs everything written and returns the file to the rollback journal. A crash of the
    // program loses nothing either way; a power cut in the middle of a bulk run may lose its last rows, never
    // a count confirmed outside it.
    void setBulkWrites(bool bulk);
    // False once the file is back in rollback-journal mode after a bulk run (or at connection).
    bool inWriteAheadLog() const { return inWriteAheadLog_; }

    // Rows other stations changed since the last call (only a shared store hears of them); never connects.
    std::vector<Value> changedRows();

    // Totals query: SUM(pQTD * pVunitario) over the whole table (NULL when the table is empty).
    Value total();

private:
    void leaveWriteAheadLog();

    Locate locate_;
    std::unique_ptr<Database> db_;
    bool bulk_ = false;
    bool inWriteAheadLog_ = false;
};

} // namespace gondar::store
