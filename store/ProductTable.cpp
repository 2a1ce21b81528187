#include "store/ProductTable.h"

#include "store/ProductSchema.h"
#include "store/db/Dialect.h"
#include "store/db/Transaction.h"

namespace gondar::store {
namespace {

void runEmptying(Database& db) {
    for (const std::string& statement : db.dialect().emptyTable(kProductTable))
        db.execute(statement);
}

} // namespace

void createServerProductTable(Database& db) {
    Transaction transaction(db);
    db.executeScript(productTableDefinition(db.dialect()) + ";" +
                     db.dialect().changeNotices(kProductTable, kProductIdentity));
    transaction.commit();
}

void emptyProductTable(Database& db) {
    if (db.inTransaction()) {
        runEmptying(db);
        return;
    }
    Transaction transaction(db);
    runEmptying(db);
    transaction.commit();
}

} // namespace gondar::store
