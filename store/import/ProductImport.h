#pragma once
// The import: every item of the first NF-e document of every staged XML file becomes one product row.
#include "nfe/model/NotasFiscais.h"
#include "store/ProductStore.h"
#include "store/import/Cancellations.h"
#include "store/listing/ProductListing.h"
#include "store/view/View.h"
#include "store/workspace/Workspace.h"

namespace gondar::store {

class ProductImport {
public:
    ProductImport(const Workspace& workspace, ProductStore& store, ProductListing& listing,
                  nfe::TNotasFiscais& documents, View& view);

    // "Carregar Produtos (XML)": asks whether to keep the rows and whether to store the complementary
    // information, then runs the import. A file that cannot be read ends the import with its error.
    void run();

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
    int cancelled_ = 0;      // invoices of this run that were cancelled
    bool onlyFirst_ = false; // the complementary information was stored for this file's first item already
};

} // namespace gondar::store
