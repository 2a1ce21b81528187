// The scripted window knows only the form's controls and refuses what a control's kind does not take, so an
// operation that addresses a control the window lacks fails here as it would in the window.
#include "FakeView.h"
#include "Refusal.h"
#include "app/shell/FormControls.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>

using namespace gondar;
using gondar::testing::FakeView;
using gondar::testing::refusal;

namespace {

// One refused use of the scripted window: `call` makes it on the view it is handed, `message` is
// the complete text expected back, and `what` only labels a failure.
struct ViewMisuse {
    const char* what;
    std::function<void(FakeView&)> call;
    const char* message;
};

// The first three rows name controls the form lacks, and "edit1" shows that case counts, since the
// control is "Edit1". The rest name real controls whose kind does not take the use, so the message
// names what the control is not. A reworded message must be changed here too, accents included.
const ViewMisuse kViewMisuses[] = {
    {"text of an unknown name", [](FakeView& v) { v.text("lbSaldos"); }, "O formulário não tem o controle lbSaldos"},
    {"a name in the wrong case", [](FakeView& v) { v.setText("edit1", "A"); }, "O formulário não tem o controle edit1"},
    {"scripting an unknown control", [](FakeView& v) { v.at("chApagar").checked = true; },
     "O formulário não tem o controle chApagar"},
    {"a label checked", [](FakeView& v) { v.setChecked("lbSaldo", true); },
     "O controle lbSaldo não é uma caixa de seleção"},
    {"an edit's item list", [](FakeView& v) { v.items("edtDefault"); },
     "O controle edtDefault não é uma lista suspensa"},
    {"a check box's selection", [](FakeView& v) { v.selectedIndex("chApaga"); },
     "O controle chApaga não é um grupo de opções"},
    {"a check box's text", [](FakeView& v) { v.text("chInfCpl"); },
     "O controle chInfCpl não é um campo, lista, memo, rótulo ou botão com texto"},
    {"a grid's font colour", [](FakeView& v) { v.setFontColor("DBGrid1", {}); },
     "O controle DBGrid1 não é um campo ou rótulo com cor de fonte"},
    {"a radio group's text", [](FakeView& v) { v.setText("rgXMLs", "x"); },
     "O controle rgXMLs não é um campo, lista, memo, rótulo ou botão com texto"},
};

TEST(ScriptedView, RefusesNamesAndKindsTheFormDoesNotHave) {
    for (const auto& misuse : kViewMisuses) {
        // A new view for each row, so that the check on `texts` sees only what this call left
        // behind.
        FakeView view;
        EXPECT_EQ(refusal([&] { misuse.call(view); }), misuse.message) << misuse.what;
        // A refusal must come before anything is stored: the rows that set a text on "edit1" and
        // "rgXMLs" would otherwise leave an entry here.
        EXPECT_TRUE(view.texts.empty()) << misuse.what;
    }
}

TEST(ScriptedView, TakesEachUseOnTheKindsThatHaveIt) {
    FakeView view;
    view.setText("lbSaldo", "SALDO OK = 0");
    view.setText("btnXMLs", "2 XMLs Selecionados");
    view.setText("cbCampo", "pNF");
    view.setText("dbQtdConf", "3");
    view.setChecked("dbConferido", true);
    view.setItems("cbbChaves", {"1"});
    view.setFontColor("DBEdit14", {255, 0, 0});
    view.setVisible("DBGrid1", false);
    // The choice is scripted directly on the control's state, then read back below through
    // `selectedIndex`, the call that the table above expects to be refused for a check box.
    view.at("rgXMLs").selected = 1;
    EXPECT_EQ(view.text("lbSaldo"), "SALDO OK = 0");
    EXPECT_EQ(view.text("btnXMLs"), "2 XMLs Selecionados");
    EXPECT_TRUE(view.isChecked("dbConferido"));
    EXPECT_EQ(view.items("cbbChaves"), std::vector<std::string>{"1"});
    EXPECT_EQ(view.get("DBEdit14").color, (app::Rgb{255, 0, 0}));
    EXPECT_FALSE(view.get("DBGrid1").visible);
    EXPECT_EQ(view.selectedIndex("rgXMLs"), 1);
}

TEST(FormControlTable, NamesAreUniqueAndEveryKindTakesVisibility) {
    std::set<std::string_view> names;
    for (const auto& control : app::kFormControls) {
        // `insert` gives false in `second` when the name is already in the set, so a repeated
        // control fails under its own name.
        EXPECT_TRUE(names.insert(control.name).second) << control.name;
        EXPECT_TRUE(app::accepts(control.kind, app::ControlUse::Visibility)) << control.name;
        // Looking the name up must lead back to the kind in this same row.
        EXPECT_EQ(app::formControlKind(control.name), control.kind) << control.name;
    }
}

} // namespace
