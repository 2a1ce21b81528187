#pragma once
// "Carregar Produtos (XML)": asks whether to keep the rows and whether to store the complementary information,
// keeps the answers in the check boxes "Inf Comp" and "Todas Inf", runs the import and shows its progress in the
// button's caption, the count label and the log panel.
#include "app/shell/View.h"
#include "store/import/ProductImport.h"
#include "store/listing/ProductListing.h"

namespace gondar::app {

class ImportPresenter : private store::Progress {
public:
    ImportPresenter(app::View& view, store::ProductImport& import, const store::ProductListing& listing)
        : view_(view), import_(import), listing_(listing) {}

    // The questions, then the import; at its end one box lists the cancelled invoices it found.
    void run();

private:
    bool askQuestions(store::ImportOptions& options); // false when the user cancels
    store::ComplementaryInfo checkedScope() const;
    void showCount(int rows);

    void log(std::string_view line) override { view_.log(line); }
    void step(std::string_view caption) override;
    bool stopRequested() override;

    app::View& view_;
    store::ProductImport& import_;
    const store::ProductListing& listing_;
};

} // namespace gondar::app
