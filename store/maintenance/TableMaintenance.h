#pragma once
// Whole-table maintenance of produtos: deleting rows ("Apagar Tudo"), the backup of the listing to bak.json
// ("BACKUP"), its restore ("RESTAURAR BACKUP") and the spreadsheet export ("Excel").
#include "store/ProductStore.h"
#include "store/listing/ProductListing.h"
#include "store/progress/Progress.h"
#include "store/workspace/Workspace.h"

#include <istream>

namespace gondar::store {

// Whether a restore keeps the rows of the table or replaces them by the backup's.
enum class RestoreMode { Keep, Replace };

class TableMaintenance {
public:
    TableMaintenance(const Workspace& workspace, ProductStore& store, ProductListing& listing);

    // Deletes the rows whose `column` (one of the columns of produtos) equals `value`, or every row (and the
    // numbering starts again) when `column` is blank. The listing is reopened on the whole table in every case;
    // an error propagates after that. Returns the rows left.
    int deleteRows(const std::string& column, const std::string& value);
    // Writes the listing to bak.json through a temporary file; returns the rows written.
    int backup();
    // Appends the rows of bak.json, after emptying the table for Replace. The whole file is read and every value
    // checked against its column before anything is deleted; the emptying and the appended rows are then stored
    // together or not at all, so no failure, refusal or kill leaves the table other than it was. Each stored row
    // is a step ("3 inseridos..."); the listing shows the whole table at the end. Returns the rows stored.
    int restore(RestoreMode mode, Progress& progress);

    // Writes the listing as an Excel 97-2003 workbook to `file`; returns the full path written.
    std::filesystem::path exportSpreadsheet(const std::filesystem::path& file);

    std::filesystem::path backupFile() const { return workspace_.file("bak.json"); }
    // produtos.xls in the process's current directory, which the file dialogs may have changed.
    static std::filesystem::path spreadsheetFile() { return std::filesystem::current_path() / "produtos.xls"; }

private:
    void reopen();
    void deleteAll();
    int storeBackupRows(std::istream& in, RestoreMode mode, Progress& progress);

    const Workspace& workspace_;
    ProductStore& store_;
    ProductListing& listing_;
};

} // namespace gondar::store
