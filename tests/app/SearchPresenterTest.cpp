// The search row as the window runs it: the three boxes make the query, a column title fills cbCampo, and the map
// code list fills edtParam.
#include "FakeView.h"
#include "TempWorkspace.h"
#include "app/shell/Menu.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::testing;

namespace {

// Drives the search logic of the menu through a scripted view, without a real window, on a store
// in a temporary folder. Each test writes text into the fake boxes, calls the handler that belongs
// to the event, and reads the outcome from the listing and the view. The three seeded products
// differ in unit and map code, and the tests tell rows apart by those two columns.
class SearchPresenter : public ::testing::Test {
protected:
    SearchPresenter() : menu(folder.path(), view, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil))) {
        menu.formCreate();
        menu.formShow();
        menu.store().execute("INSERT INTO produtos (pCOD, pDescricao, pUND, pMapa) VALUES ('A', 'ARROZ', 'KG', '42'), "
                             "('B', 'SAL', 'CX', '0042'), ('C', 'OVO', 'CX', NULL)");
    }
    std::vector<std::string> listed() {
        std::vector<std::string> codes;
        for (int row = 0; row < menu.listing().rowCount(); ++row)
            codes.push_back(menu.listing().displayText(row, menu.listing().findColumn("pCOD")));
        return codes;
    }

    TempFolder folder;
    FakeView view;
    app::Menu menu;
};

} // namespace

TEST_F(SearchPresenter, TheBoxesMakeTheQueryAndAColumnTitleNarrowsTheNextSearch) {
    view.setText("Edit1", "CX");
    // No column is chosen yet, so the unit is not searched and CX finds nothing, although two
    // products carry it.
    menu.edit1Change();
    EXPECT_EQ(listed(), std::vector<std::string>{});
    menu.dbGrid1TitleClick("pUND");
    EXPECT_EQ(view.text("cbCampo"), "pUND");
    EXPECT_EQ(listed(), std::vector<std::string>{}); // nothing searched until the text changes
    menu.edit1Change();
    EXPECT_EQ(listed(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(view.text("lbQTD"), "2 produtos");

    view.setText("cbCampo", "");
    view.setText("edtParam", "0042");
    EXPECT_THROW(menu.edit1Change(), std::runtime_error); // a value without a column
    // The failed search leaves the listing closed instead of showing the rows of the search before
    // it.
    EXPECT_FALSE(menu.listing().isOpen());
}

TEST_F(SearchPresenter, TheMapCodeListFillsTheValueAndNarrowsTheField) {
    menu.edtParamDblClick();
    // The codes are ordered as text, which puts 0042 before 42.
    EXPECT_EQ(view.items("edtParam"), (std::vector<std::string>{"", "0042", "42"}));
    EXPECT_EQ(view.text("edtParam"), "");
    EXPECT_EQ(view.text("cbCampo"), "pMapa");
    view.setText("edtParam", "0042");
    view.setText("Edit1", "");
    menu.edit1Change();
    // The value is compared as text: a numeric comparison would also bring A, whose code is 42.
    EXPECT_EQ(listed(), std::vector<std::string>{"B"});
}
