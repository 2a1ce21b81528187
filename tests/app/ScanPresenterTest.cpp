// The scanner mode as the window runs it: "Leitor" empties the field, a refused code flashes it and logs one line.
#include "FakeView.h"
#include "TempWorkspace.h"
#include "app/shell/Menu.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::testing;

TEST(ScanPresenter, ARefusedCodeFlashesTheFieldAndACountedOneDoesNot) {
    TempFolder folder;
    FakeView view;
    app::Menu menu(folder.path(), view, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    menu.formCreate();
    menu.formShow();
    menu.store().execute("INSERT INTO produtos (pCOD, pEAN, pQTD) VALUES ('C', '7891234567895', 2)");
    menu.listing().open("SELECT * FROM produtos");
    view.setText("Edit1", "texto");
    view.setChecked("chLeitor", true);
    menu.chLeitorClick();
    EXPECT_TRUE(menu.scanning());
    EXPECT_EQ(view.text("Edit1"), "");

    menu.scanCode("7891234567895");
    EXPECT_TRUE(view.rejectedInputs.empty());
    EXPECT_TRUE(view.logLines.empty());
    view.setText("Edit1", "12345");
    menu.scanEntered();
    EXPECT_EQ(view.text("Edit1"), "");
    EXPECT_EQ(view.rejectedInputs, std::vector<std::string>{"Edit1"});
    EXPECT_EQ(view.logLines, std::vector<std::string>{"Código não encontrado: 12345"});
    EXPECT_TRUE(view.informations.empty());
    EXPECT_EQ(menu.store().select("SELECT pQTDConf FROM produtos")[0][0].asDouble(), 1.0);
    EXPECT_EQ(view.text("lbSaldo"), "FALTA = -1");

    view.setChecked("chLeitor", false);
    menu.chLeitorClick();
    EXPECT_FALSE(menu.scanning());
}
