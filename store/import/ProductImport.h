#pragma once
// The import: every item of the first NF-e document of every staged XML file becomes one product row.
#include "nfe/model/NotasFiscais.h"
#include "store/ProductStore.h"
#include "store/import/Cancellations.h"
#include "store/import/ImportedInvoices.h"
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
    // An invoice whose rows are in the table already is skipped. Off, every invoice is stored again, as before
    // the record of imported invoices existed: only to measure what the check costs.
    bool skipImported = true;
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
    bool stopped = false; // the run ended early because a stop was asked for; the invoices stored so far stay
    int alreadyImported = 0;                 // invoices skipped because their rows are in the table already
    std::vector<std::string> refusedZips;    // why each staged zip file that was not unpacked was refused
    std::vector<CancelledInvoice> cancelled; // in the order of the files
};

class ProductImport {
public:
    ProductImport(const Workspace& workspace, ProductStore& store, ProductListing& listing,
                  nfe::TNotasFiscais& documents);

    // Unpacks the staged zip files, then imports the staged XML files: one log line per file, one step per file
    // ("3 XMLs processados..."). The rows of one invoice are stored together or not at all, and only when its
    // access key has no rows in the table yet ("NF-e nº N já importada (chave K)" otherwise); a stop asked for is
    // honoured between invoices. A file that cannot be read ends the import with the reader's error (rows of
    // earlier files stay); a file without an NF-e document ends it with "Argument out of range".
    ImportSummary run(const ImportOptions& options, Progress& progress);

private:
    void emptyTable();
    void importFiles(const std::vector<std::filesystem::path>& files);
    void importFile(const std::filesystem::path& file, const Cancellations& cancellations);
    void unpackZips();
    void storeInvoice(const nfe::TNFe& document, const std::optional<std::string>& cancellation);
    bool alreadyImported(const nfe::TNFe& document, const std::string& key);
    std::int64_t appendItem(const nfe::TNFe& document, const nfe::TDetCollectionItem& item);
    void markCancelledByEvents(const Cancellations& cancellations);
    void finish();
    int storedRows();

    const Workspace& workspace_;
    ProductStore& store_;
    ProductListing& listing_;
    nfe::TNotasFiscais& documents_;
    ItemUnits units_; // the tax unit and lots of each row, beside produtos
    ImportedInvoices invoices_;
    // The run under way.
    const ImportOptions* options_ = nullptr;
    Progress* progress_ = nullptr;
    ImportSummary summary_;
    bool onlyFirst_ = false; // the complementary information was stored for this file's first item already
};

} // namespace gondar::store
