/*
 * Hands the search row's three texts to the product search, and fills cbCampo and edtParam from a
 * clicked column or the map codes.
 */
#include "app/shell/SearchPresenter.h"

#include "store/platform/WorkingSet.h"

namespace gondar::app {

void SearchPresenter::search() {
    search_.search({view_.text("Edit1"), view_.text("cbCampo"), view_.text("edtParam")});
}

void SearchPresenter::chooseColumn(const std::string& column) {
    view_.setText("cbCampo", column);
}

void SearchPresenter::listMapCodes() {
    const std::vector<std::string> codes = search_.mapCodes();
    view_.setItems("edtParam", codes);
    // front() needs a non-empty list; cbCampo becomes pMapa either way.
    if (!codes.empty()) view_.setText("edtParam", codes.front());
    view_.setText("cbCampo", "pMapa");
    app::workingSetTrim(view_);
}

} // namespace gondar::app
