// The form's table of controls and the real window agree both ways, and the window's view refuses an unknown
// name or a wrong kind with the same message as the scripted view the operation tests use.
#include "app/shell/FormControls.h"
#include "FakeView.h"
#include "Refusal.h"
#include "WindowFixture.h"
#include "app/ui/QtView.h"
#include "app/ui/RadioGroup.h"
#include "app/ui/RecordNavigator.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <functional>

using namespace gondar;
using namespace gondar::testing;
using app::ControlKind;

namespace {

// Compares the form's table with a built window from both sides, then makes the same calls on the
// scripted view and on QtView. The first test walks the table and looks each name up in the
// window; the second walks the window's widgets and looks each name up in the table. hasClassOf
// ties a kind to the Qt class expected for it, and isContainer sets apart the widgets that need no
// entry. The last tests pair refused uses with accepted ones, on a window that SetUp builds anew
// for each test.
bool hasClassOf(const QWidget* w, ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::MaskedEdit:
    case ControlKind::DataEdit:
        return qobject_cast<const QLineEdit*>(w);
    case ControlKind::DropDown:
        return qobject_cast<const QComboBox*>(w);
    case ControlKind::Memo:
    case ControlKind::DataMemo:
        return qobject_cast<const QPlainTextEdit*>(w);
    case ControlKind::Label:
        return qobject_cast<const QLabel*>(w);
    case ControlKind::CheckBox:
    case ControlKind::DataCheckBox:
        return qobject_cast<const QCheckBox*>(w);
    case ControlKind::RadioGroup:
        return qobject_cast<const app::RadioGroup*>(w);
    // Push buttons and tool buttons share QAbstractButton, so the cast goes to the concrete class;
    // otherwise the two kinds could not be told apart.
    case ControlKind::Button:
        return qobject_cast<const QPushButton*>(w);
    case ControlKind::FlatButton:
        return qobject_cast<const QToolButton*>(w);
    case ControlKind::DataGrid:
        return qobject_cast<const QTableView*>(w);
    case ControlKind::Navigator:
        return qobject_cast<const app::RecordNavigator*>(w);
    case ControlKind::DatePicker:
        return qobject_cast<const QDateEdit*>(w);
    }
    // Reached only by a value that no case names. Without a default label, a compiler can warn
    // when a new kind has no case.
    return false;
}

// Named widgets that only hold other controls: the pages, their groups and panels.
bool isContainer(const QWidget* w) {
    // Any name beginning with "tb" counts as a container, so a control named that way would be
    // left out of the window's count below.
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w) ||
           w->objectName().startsWith("tb") || w->objectName() == "Panel1";
}

class FormControls : public WindowTest {
protected:
    void SetUp() override { buildWindow({{"A1", "ARROZ", 2.5}}); }
};

TEST_F(FormControls, EveryControlOfTheTableIsInTheWindowWithTheClassOfItsKind) {
    for (const auto& control : app::kFormControls) {
        const QString name = QString::fromUtf8(control.name.data(), static_cast<qsizetype>(control.name.size()));
        const auto* widget = window->findChild<QWidget*>(name);
        // Stops here on a missing control, because the failure message of the next check
        // dereferences the widget.
        ASSERT_NE(widget, nullptr) << control.name;
        EXPECT_TRUE(hasClassOf(widget, control.kind)) << control.name << ": " << widget->metaObject()->className();
    }
}

TEST_F(FormControls, EveryNamedControlOfTheWindowIsInTheTable) {
    std::size_t controls = 0;
    for (const auto* widget : window->findChildren<QWidget*>()) {
        const std::string name = widget->objectName().toStdString();
        if (name.empty() || name.starts_with("qt_") || isContainer(widget)) continue;
        // The form's controls sit on its pages, groups and panels; what sits inside a control (a drop-down's text
        // box, a tab bar's scroll buttons) is part of that control.
        if (!widget->parentWidget() || !isContainer(widget->parentWidget())) continue;
        EXPECT_TRUE(app::formControlKind(name).has_value())
            << name << " (" << widget->metaObject()->className() << ") is not in the form's table";
        ++controls;
    }
    // Each counted name should be in the table, so a second widget with the same name pushes the
    // count above the table's size, and a listed control placed outside a container leaves it
    // below.
    EXPECT_EQ(controls, std::size(app::kFormControls)); // and no name twice
}

struct Misuse {
    const char* what;
    std::function<void(app::View&)> call;
};

// The first two names have no entry in the table: "lbSaldos" is one letter longer than the real
// "lbSaldo", and a group box is a container. The others are real controls used in a way their kind
// does not support.
const Misuse kMisuses[] = {
    {"an unknown name", [](app::View& v) { v.text("lbSaldos"); }},
    {"a container's name", [](app::View& v) { v.setVisible("GroupBox1", false); }},
    {"a label checked", [](app::View& v) { v.setChecked("lbSaldo", true); }},
    {"a label's check state", [](app::View& v) { v.isChecked("lbQTD"); }},
    {"an edit's items", [](app::View& v) { v.setItems("Edit1", {"x"}); }},
    {"a check box's selection", [](app::View& v) { v.selectedIndex("chApaga"); }},
    {"a check box's text", [](app::View& v) { v.setText("chInfCpl", "x"); }},
    {"a grid's text", [](app::View& v) { v.text("DBGrid1"); }},
    {"a navigator's font colour",
     [](app::View& v) {
         v.setFontColor("dbnDados", {1, 2, 3});
     }},
};

TEST_F(FormControls, TheWindowRefusesWhatTheScriptedViewRefusesWithTheSameMessage) {
    app::QtView real(window.get());
    for (const auto& misuse : kMisuses) {
        // A new scripted view for each case, so one refused call cannot influence the next.
        FakeView fake;
        const std::string expected = refusal([&] { misuse.call(fake); });
        // Without this check, two views that both accepted the call would agree and the test would
        // pass.
        EXPECT_NE(expected, "(aceito)") << misuse.what;
        EXPECT_EQ(refusal([&] { misuse.call(real); }), expected) << misuse.what;
    }
    EXPECT_EQ(find<QLabel>("lbSaldo")->text(), "SALDO"); // nothing changed on the way
    EXPECT_EQ(find<QCheckBox>("chInfCpl")->text(), "Inf Comp");
}

TEST_F(FormControls, TheWindowTakesEachUseOnItsKinds) {
    app::QtView real(window.get());
    real.setText("btnXMLs", "2 XMLs Selecionados");
    real.setText("DBMemo1", "sócio");
    real.setChecked("chApaga", true);
    real.setItems("cbbChaves", {"1", "2"});
    EXPECT_EQ(find<QPushButton>("btnXMLs")->text(), "2 XMLs Selecionados");
    EXPECT_EQ(real.text("DBMemo1"), "sócio");
    EXPECT_TRUE(find<QCheckBox>("chApaga")->isChecked());
    EXPECT_EQ(real.items("cbbChaves"), (std::vector<std::string>{"1", "2"}));
    // Nothing in this test sets the group, so 2 is the choice the window starts with.
    EXPECT_EQ(real.selectedIndex("rgXMLs"), 2);
}

} // namespace
