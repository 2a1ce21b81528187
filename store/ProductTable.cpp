/*
 * Creates and empties the product table inside transactions. Emptying runs the dialect's
 * statements and then forgets the imported rows, so table and import record change together.
 */
#include "store/ProductTable.h"

#include "store/ProductSchema.h"
#include "store/db/DatabaseError.h"
#include "store/db/Dialect.h"
#include "store/db/Transaction.h"
#include "store/import/ImportedInvoices.h"

namespace gondar::store {
namespace {

void runEmptying(Database& db) {
    for (const std::string& statement : db.dialect().emptyTable(kProductTable))
        db.execute(statement);
    forgetImportedRows(db);
}

} // namespace

void createServerProductTable(Database& db) {
    const auto create = [&db] {
        Transaction transaction(db);
        db.executeScript(productTableDefinition(db.dialect()) + ";" +
                         db.dialect().changeNotices(kProductTable, kProductIdentity));
        transaction.commit();
    };
    // The failed attempt's transaction ends with the lambda, before the retry begins. A second
    // failure reaches the caller.
    try {
        create();
    } catch (const DatabaseError&) {
        create(); // two stations making it at the same moment: the server refuses one, whose second try finds it
    }
}

void emptyProductTable(Database& db) {
    // Joining an open transaction leaves the commit to whoever began it.
    if (db.inTransaction()) {
        runEmptying(db);
        return;
    }
    Transaction transaction(db);
    runEmptying(db);
    transaction.commit();
}

} // namespace gondar::store
