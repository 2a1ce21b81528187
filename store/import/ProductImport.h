#pragma once
// The import: every item of the first NF-e document of every staged XML file becomes one product row.
#include "nfe/model/NotasFiscais.h"
#include "store/ProductStore.h"
#include "store/import/Cancellations.h"
#include "store/listing/ProductListing.h"
#include "store/view/View.h"
#include "store/workspace/Workspace.h"

namespace gondar::store {

// An invoice of the run whose cancellation the staged files hold: its items are imported all the same.
struct CancelledInvoice {
    int number = 0;       // ide/nNF
    std::string issuer;   // emit/xNome
    std::string issuerId; // emit's CNPJ or CPF
    std::string protocol; // of the cancellation; empty when the files do not give it
    std::string file;     // the staged file's name
    bool operator==(const CancelledInvoice&) const = default;
};

struct ImportResult {
    std::vector<CancelledInvoice> cancelled; // in the order of the files
};

class ProductImport {
public:
    ProductImport(const Workspace& workspace, ProductStore& store, ProductListing& listing,
                  nfe::TNotasFiscais& documents, View& view);

    // "Carregar Produtos (XML)": asks whether to keep the rows and whether to store the complementary
    // information, then runs the import. A file that cannot be read ends the import with its error.
    // The result names the cancelled invoices found, for the window to show at the end.
    ImportResult run();

private:
    bool askQuestions(); // false when the user cancels
    void importStagedFiles();
    void importFiles(const std::vector<std::filesystem::path>& files);
    void importFile(const std::filesystem::path& file, const Cancellations& cancellations);
    void appendItem(const nfe::TNFe& document, const nfe::TDetCollectionItem& item);
    void finish();
    void showCount();

    const Workspace& workspace_;
    ProductStore& store_;
    ProductListing& listing_;
    nfe::TNotasFiscais& documents_;
    View& view_;
    std::vector<CancelledInvoice> cancelled_; // invoices of this run that were cancelled
    bool onlyFirst_ = false; // the complementary information was stored for this file's first item already
};

} // namespace gondar::store
