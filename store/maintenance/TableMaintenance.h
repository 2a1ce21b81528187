#pragma once
// Whole-table maintenance of produtos: deleting rows ("Apagar Tudo"), the backup of the listing to bak.json
// ("BACKUP"), its restore ("RESTAURAR BACKUP") and the spreadsheet export ("Excel").
#include "store/ProductStore.h"
#include "store/listing/ProductListing.h"
#include "store/view/View.h"
#include "store/workspace/Workspace.h"

#include <istream>

namespace gondar::store {

class TableMaintenance {
public:
    TableMaintenance(const Workspace& workspace, ProductStore& store, ProductListing& listing, View& view);

    // Deletes the rows whose cbCampo column equals edtParam, or every row (and resets the sequence) when
    // cbCampo is empty. The listing is reopened in every case; an error propagates after that.
    void deleteRows();
    // Writes the listing to bak.json through a temporary file, then says "Backup Realizado!!!".
    void backup();
    // Asks whether to keep the current rows, then appends the rows of bak.json. The whole file is read and every
    // value checked against its column before anything is deleted; the emptying and the appended rows are then
    // stored together or not at all, so no failure, refusal or kill leaves the table other than it was.
    void restore();

    // Writes the listing as an Excel 97-2003 workbook to `file` and logs the full path written.
    void exportSpreadsheet(const std::filesystem::path& file);

    std::filesystem::path backupFile() const { return workspace_.file("bak.json"); }
    // produtos.xls in the process's current directory, which the file dialogs may have changed.
    static std::filesystem::path spreadsheetFile() { return std::filesystem::current_path() / "produtos.xls"; }

private:
    void reopen();
    void deleteAll();
    void storeBackupRows(std::istream& in, bool replace);

    const Workspace& workspace_;
    ProductStore& store_;
    ProductListing& listing_;
    View& view_;
};

} // namespace gondar::store
