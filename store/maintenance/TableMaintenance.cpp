#include "store/maintenance/TableMaintenance.h"

#include "store/ProductSchema.h"
#include "store/ProductTable.h"
#include "store/db/Transaction.h"
#include "store/import/ImportedInvoices.h"
#include "store/listing/SuspendedDisplay.h"
#include "store/maintenance/BackupJson.h"
#include "store/maintenance/Spreadsheet.h"
#include "store/text/Trimmed.h"

#include <fstream>
#include <stdexcept>

namespace gondar::store {

TableMaintenance::TableMaintenance(const Workspace& workspace, ProductStore& store, ProductListing& listing)
    : workspace_(workspace), store_(store), listing_(listing) {}

void TableMaintenance::reopen() {
    listing_.close();
    listing_.open("SELECT * FROM produtos");
}

void TableMaintenance::deleteAll() {
    store_.emptyTable();
}

int TableMaintenance::deleteRows(const std::string& column, const std::string& value) {
    try {
        if (trimmed(column).empty())
            deleteAll();
        else
            store_.execute("DELETE FROM produtos WHERE " + productColumnNamed(column) + " = ?", {Value(value)});
    } catch (...) {
        reopen(); // the grid shows the table as it is, then the error is shown
        throw;
    }
    reopen();
    return listing_.rowCount();
}

int TableMaintenance::backup() {
    writeBackupFile(listing_, backupFile());
    return listing_.rowCount();
}

int TableMaintenance::restore(RestoreMode mode, Progress& progress) {
    int stored = 0;
    try {
        const std::filesystem::path file = backupFile();
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("Não foi possível abrir o backup " + file.string());
        // Every row is read and checked before anything changes; then read again (the same open file) to store.
        readBackupRows(in, [](BackupRow&&) {});
        in.clear();
        if (!in.seekg(0)) throw std::runtime_error("Não foi possível ler o backup " + file.string());
        stored = storeBackupRows(in, mode, progress);
    } catch (...) {
        reopen(); // after the rollback: the listing shows the table as it was
        throw;
    }
    reopen();
    return stored;
}

// The emptying and every stored row are one transaction: a failure or a killed process keeps the table as it was.
// Whoever starts the restore takes no other command meanwhile, as one would run inside the transaction.
int TableMaintenance::storeBackupRows(std::istream& in, RestoreMode mode, Progress& progress) {
    Database& db = store_.connection();
    Transaction transaction(db);
    if (mode == RestoreMode::Replace) emptyProductTable(db);
    const auto lastIdBefore = store_.select("SELECT COALESCE(MAX(ID), 0) FROM produtos").at(0).at(0).integer();
    reopen();
    int stored = 0;
    {
        const SuspendedDisplay suspended(listing_);
        readBackupRows(in, [&](BackupRow&& row) {
            listing_.append();
            for (auto& [column, value] : row)
                listing_.setValue(column, std::move(value));
            listing_.post();
            progress.step(std::to_string(++stored) + " inseridos...");
        });
    }
    ImportedInvoices(store_).relinkRestored(lastIdBefore);
    transaction.commit();
    return stored;
}

std::filesystem::path TableMaintenance::exportSpreadsheet(const std::filesystem::path& file) {
    const std::filesystem::path written = std::filesystem::absolute(file);
    writeSpreadsheetFile(listing_, written);
    return written;
}

} // namespace gondar::store
