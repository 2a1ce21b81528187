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

// A case's DUN-14 wrapping the item's GTIN-13, its size not on the invoice: asked once, by hand; an answer that is
// no whole number of units counts nothing and is asked again at the next scan.
TEST(ScanPresenter, ACaseOfUnknownSizeIsAskedOnceAndAWrongAnswerCountsNothing) {
    TempFolder folder;
    FakeView view;
    app::Menu menu(folder.path(), view, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    menu.formCreate();
    menu.formShow();
    menu.store().execute("INSERT INTO produtos (pCOD, pDescricao, pEAN, pQTD, pUND) VALUES "
                         "('C', 'CAFE', '7891234567895', 48, 'UN')");
    menu.listing().open("SELECT * FROM produtos");
    view.setChecked("chLeitor", true);
    menu.chLeitorClick();
    const std::string caseCode = "17891234567892"; // indicator 1 around 789123456789, its own check digit
    const auto counted = [&] { return menu.store().select("SELECT pQTDConf FROM produtos")[0][0]; };

    for (const std::string answer : {"", "doze", "0", "1,5"}) {
        SCOPED_TRACE(answer);
        view.inputs = {answer};
        view.logLines.clear();
        menu.scanCode(caseCode);
        EXPECT_TRUE(counted().isNull());
        EXPECT_EQ(view.logLines, std::vector<std::string>{"Caixa " + caseCode + " não contada: informe quantas UN ela tem"});
    }
    EXPECT_EQ(view.rejectedInputs.size(), 4u);
    view.questions.clear();
    view.inputs = {" 12 "};
    menu.scanCode(caseCode);
    EXPECT_EQ(view.questions, std::vector<std::string>{"Quantas UN vêm em cada caixa de código " + caseCode +
                                                        " (C CAFE)?"});
    EXPECT_EQ(counted(), store::Value(12.0));
    menu.scanCode(caseCode);
    EXPECT_EQ(view.questions.size(), 1u); // remembered for the row
    EXPECT_EQ(counted(), store::Value(24.0));
    EXPECT_EQ(view.rejectedInputs.size(), 4u);
}
