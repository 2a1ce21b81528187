#pragma once
// The import: every item of the first NF-e document of every staged XML file becomes one product row.
#include "nfe/model/NotasFiscais.h"
#include "store/ProductStore.h"
#include "store/import/Cancellations.h"
#include "store/import/ItemUnits.h"
#include "store/listing/ProductListing.h"
#include "store/progress/Progress.h"
#include "store/workspace/Workspace.h"

#include <functional>

namespace gondar::store {

// Which rows of a file receive the invoice's complementary information (nInfCpl).
enum class ComplementaryInfo { None, FirstItem, AllItems };

struct ImportOptions {
    bool keepRows = true; // false empties the table (and its numbering) before the first file
    // Asked before every item: a window whose check boxes change during the run applies them from the next item on.
    std::function<ComplementaryInfo()> complementaryInfo = [] { return ComplementaryInfo::None; };
};

// Options whose complementary-information scope stays the same for the whole run.
ImportOptions fixedImportOptions(bool keepRows, ComplementaryInfo complementaryInfo);

// An invoice of the run whose cancellation the staged files hold: its items are imported all the same.
struct CancelledInvoice {
    int number = 0;       // ide/nNF
    std::string issuer;   // emit/xNome
    std::string issuerId; // emit's CNPJ or CPF
    std::string protocol; // of the cancellation; empty when the files do not give it
    std::string file;     // the staged file's name
    bool operator==(const CancelledInvoice&) const = default;
};

struct ImportSummary {
    int filesRead = 0;    // staged files read, cancellation-event files included
    int rowsAdded = 0;    // rows stored by this run
    int rowCount = 0;     // rows of the table at the end
    bool stopped = false; // the run ended early because a stop was asked for; the rows stored so far stay
    std::vector<CancelledInvoice> cancelled; // in the order of the files
};

class ProductImport {
public:
    ProductImport(const Workspace& workspace, ProductStore& store, ProductListing& listing,
                  nfe::TNotasFiscais& documents);

    // Imports the staged files: one log line per file, one step per file ("3 XMLs processados..."), a stop asked
    // for is honoured between items. A file that cannot be read ends the import with the reader's error (rows of
    // earlier files stay); a file without an NF-e document ends it with "Argument out of range".
    ImportSummary run(const ImportOptions& options, Progress& progress);

private:
    void emptyTable();
    void importFiles(const std::vector<std::filesystem::path>& files);
    void importFile(const std::filesystem::path& file, const Cancellations& cancellations);
    void appendItem(const nfe::TNFe& document, const nfe::TDetCollectionItem& item);
    void finish();
    int storedRows();

    const Workspace& workspace_;
    ProductStore& store_;
    ProductListing& listing_;
    nfe::TNotasFiscais& documents_;
    ItemUnits units_; // the tax unit and lots of each row, beside produtos
    // The run under way.
    const ImportOptions* options_ = nullptr;
    Progress* progress_ = nullptr;
    ImportSummary summary_;
    bool onlyFirst_ = false; // the complementary information was stored for this file's first item already
};

} // namespace gondar::store
