#pragma once
// The search row "PESQUISAR PRODUTOS" (Edit1, cbCampo, edtParam) and the five status filters of "CHECAGEM".
#include "app/shell/View.h"
#include "store/search/ProductSearch.h"

namespace gondar::app {

class SearchPresenter {
public:
    SearchPresenter(app::View& view, store::ProductSearch& search) : view_(view), search_(search) {}

    // Searches for what the three boxes hold; a failure leaves the grid empty and propagates to the error box.
    void search();
    // A click on a column title puts its name into cbCampo; nothing is searched.
    void chooseColumn(const std::string& column);
    // Fills edtParam's list with the map codes in the table, selects the first, and narrows the field to pMapa.
    void listMapCodes();
    void filter(store::StatusFilter status) { search_.filter(status); }
    std::optional<store::StatusFilter> activeFilter() { return search_.activeFilter(); }

private:
    app::View& view_;
    store::ProductSearch& search_;
};

} // namespace gondar::app
