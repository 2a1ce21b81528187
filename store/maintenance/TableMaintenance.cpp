#include "store/maintenance/TableMaintenance.h"

#include "store/ProductSchema.h"
#include "store/ProductTable.h"
#include "store/db/Transaction.h"
#include "store/listing/SuspendedDisplay.h"
#include "store/maintenance/BackupJson.h"
#include "store/maintenance/Spreadsheet.h"
#include "store/platform/WorkingSet.h"
#include "store/text/Trimmed.h"

#include <fstream>
#include <stdexcept>

namespace gondar::store {

TableMaintenance::TableMaintenance(const Workspace& workspace, ProductStore& store, ProductListing& listing, View& view)
    : workspace_(workspace), store_(store), listing_(listing), view_(view) {}

void TableMaintenance::reopen() {
    listing_.close();
    listing_.open("SELECT * FROM produtos");
}

void TableMaintenance::deleteAll() {
    store_.emptyTable();
}

void TableMaintenance::deleteRows() {
    try {
        const std::string column = view_.text("cbCampo");
        if (trimmed(column).empty())
            deleteAll();
        else
            store_.execute("DELETE FROM produtos WHERE " + productColumnNamed(column) + " = ?",
                           {Value(view_.text("edtParam"))});
    } catch (...) {
        reopen();
        throw;
    }
    reopen();
}

void TableMaintenance::backup() {
    writeBackupFile(listing_, backupFile());
    view_.information("Backup Realizado!!!");
}

void TableMaintenance::restore() {
    const Answer answer = view_.ask("Deseja manter os dados atuais?", Question::YesNoCancel);
    if (answer == Answer::Cancel) return;
    try {
        const std::filesystem::path file = backupFile();
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("Não foi possível abrir o backup " + file.string());
        // Every row is read and checked before anything changes; then read again (the same open file) to store.
        readBackupRows(in, [](BackupRow&&) {});
        in.clear();
        if (!in.seekg(0)) throw std::runtime_error("Não foi possível ler o backup " + file.string());
        storeBackupRows(in, answer == Answer::No);
    } catch (...) {
        reopen(); // after the rollback: the listing shows the table as it was
        throw;
    }
    view_.information("Backup Restaurado!!!");
    reopen();
    workingSetTrim(view_);
}

// The emptying and every stored row are one transaction: a failure or a killed process keeps the table as it was.
// The window takes no other command meanwhile, as one would run inside the transaction.
void TableMaintenance::storeBackupRows(std::istream& in, bool replace) {
    view_.setWindowEnabled(false);
    try {
        Database& db = store_.connection();
        Transaction transaction(db);
        if (replace) emptyProductTable(db);
        reopen();
        {
            const SuspendedDisplay suspended(listing_);
            int stored = 0;
            readBackupRows(in, [&](BackupRow&& row) {
                listing_.append();
                for (auto& [column, value] : row)
                    listing_.setValue(column, std::move(value));
                listing_.post();
                view_.setText("lbQTD", std::to_string(++stored) + " inseridos...");
            });
        }
        transaction.commit();
    } catch (...) {
        view_.setWindowEnabled(true);
        throw;
    }
    view_.setWindowEnabled(true);
}

void TableMaintenance::exportSpreadsheet(const std::filesystem::path& file) {
    const std::filesystem::path written = std::filesystem::absolute(file);
    writeSpreadsheetFile(listing_, written);
    std::string line = "Planilha gravada em ";
    line += written.string();
    view_.log(line);
}

} // namespace gondar::store
