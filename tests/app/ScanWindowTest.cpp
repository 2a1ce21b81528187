// Counting by scanner on the real window: the scanner types a code and Enter into the search box.
#include "WindowFixture.h"
#include "app/ui/ProductGrid.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace gondar;
using namespace gondar::testing;

namespace {

class ScanWindow : public WindowTest {
protected:
    void SetUp() override {
        openWindow({{"A1", "ARROZ", 5}, {"B2", "FEIJAO", 2}, {"C3", "SAL", 1}});
        window->menu().store().execute("UPDATE produtos SET pEAN = '7891234567895' WHERE pCOD = 'B2'");
        window->menu().listing().refresh();
        showPage("tbNFe");
        focus(find("DBGrid1"));
    }
    void scan(const char* code) {
        QTest::keyClicks(QApplication::focusWidget(), code);
        press(Qt::Key_Return);
    }
    store::Value storedCount() {
        return window->menu().store().select("SELECT pQTDConf FROM produtos WHERE pCOD = 'B2'").at(0).at(0);
    }
};

} // namespace

TEST_F(ScanWindow, CtrlLThenScansCountIntoTheRowAndKeepTheFieldForTheNext) {
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    QApplication::processEvents();
    auto* field = find<QLineEdit>("Edit1");
    ASSERT_TRUE(find<QAbstractButton>("chLeitor")->isChecked());
    ASSERT_EQ(QApplication::focusWidget(), field);

    scan("7891234567895");
    EXPECT_EQ(storedCount(), store::Value(1.0));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(window->grid()->model()->rowCount(), 3); // the code was not searched for
    EXPECT_EQ(window->menu().listing().fieldText("pCOD"), "B2");
    EXPECT_EQ(find<QLabel>("lbSaldo")->text(), "FALTA = -1");

    scan("7891234567894");
    EXPECT_TRUE(find<QPlainTextEdit>("Memo1")->toPlainText().contains("Código não encontrado: 7891234567894"));
    EXPECT_EQ(QApplication::focusWidget(), field);

    scan("7891234567895");
    EXPECT_EQ(find<QLabel>("lbSaldo")->text(), "SALDO OK = 0");
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(storedCount(), store::Value(1.0));

    find<QAbstractButton>("chLeitor")->click(); // back to searching
    QTest::keyClicks(field, "SAL");
    QApplication::processEvents();
    EXPECT_EQ(window->grid()->model()->rowCount(), 1);
}
