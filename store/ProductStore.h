#pragma once
// The one connection to xml.db and the two helper queries: the auxiliary one and the totals one.
#include "store/db/Database.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace gondar::store {

class ProductStore {
public:
    // Runs before every connection attempt and gives the database file; its own errors are ignored.
    using BeforeConnect = std::function<std::filesystem::path()>;

    explicit ProductStore(BeforeConnect beforeConnect);

    // Connects on first use. The file must exist: connecting never creates it.
    Database& connection();
    bool connected() const { return db_ != nullptr; }

    // Auxiliary query: a statement without result, or a select read in order.
    void execute(const std::string& sql, const std::vector<Value>& params = {});
    std::vector<std::vector<Value>> select(const std::string& sql, const std::vector<Value>& params = {});

    // During a bulk run (the import) commits go to a write-ahead log and are not synced one by one; ending it
    // checkpoints and syncs everything written and returns the file to the rollback journal. A crash of the
    // program loses nothing either way; a power cut in the middle of a bulk run may lose its last rows, never
    // a count confirmed outside it.
    void setBulkWrites(bool bulk);
    // False once the file is back in rollback-journal mode after a bulk run (or at connection).
    bool inWriteAheadLog() const { return inWriteAheadLog_; }

    // Totals query: SUM(pQTD * pVunitario) over the whole table (NULL when the table is empty).
    Value total();

private:
    void leaveWriteAheadLog();

    BeforeConnect beforeConnect_;
    std::unique_ptr<Database> db_;
    bool bulk_ = false;
    bool inWriteAheadLog_ = false;
};

} // namespace gondar::store
