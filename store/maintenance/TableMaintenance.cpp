#include "store/maintenance/TableMaintenance.h"

#include "store/ProductSchema.h"
#include "store/db/Dialect.h"
#include "store/listing/SuspendedDisplay.h"
#include "store/maintenance/BackupJson.h"
#include "store/maintenance/Spreadsheet.h"
#include "store/platform/WorkingSet.h"
#include "store/text/Trimmed.h"

namespace gondar::store {

TableMaintenance::TableMaintenance(const Workspace& workspace, ProductStore& store, ProductListing& listing, View& view)
    : workspace_(workspace), store_(store), listing_(listing), view_(view) {}

void TableMaintenance::reopen() {
    listing_.close();
    listing_.open("SELECT * FROM produtos");
}

void TableMaintenance::deleteAll() {
    store_.execute("DELETE FROM produtos where 1 = 1");
    store_.execute(store_.dialect().identityReset());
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
    std::vector<BackupRow> rows;
    try {
        rows = readBackupFile(backupFile());
    } catch (...) {
        reopen();
        throw;
    }
    if (answer == Answer::No) deleteAll();
    reopen();
    try {
        const SuspendedDisplay suspended(listing_);
        int stored = 0;
        for (const auto& row : rows) {
            listing_.append();
            for (const auto& [column, value] : row)
                listing_.setValue(column, value);
            listing_.post();
            view_.setText("lbQTD", std::to_string(++stored) + " inseridos...");
        }
    } catch (...) {
        reopen();
        throw;
    }
    view_.information("Backup Restaurado!!!");
    reopen();
    workingSetTrim(view_);
}

void TableMaintenance::exportSpreadsheet(const std::filesystem::path& file) {
    const std::filesystem::path written = std::filesystem::absolute(file);
    writeSpreadsheetFile(listing_, written);
    std::string line = "Planilha gravada em ";
    line += written.string();
    view_.log(line);
}

} // namespace gondar::store
