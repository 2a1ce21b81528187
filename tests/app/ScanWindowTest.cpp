// Counting by scanner on the real window: the scanner types a code and Enter as fast key presses, into whatever
// control has the focus; the keys carry the times the window system stamps on them.
#include "ModalBoxes.h"
#include "WindowFixture.h"
#include "app/ui/ProductGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace gondar;
using namespace gondar::testing;

namespace {

constexpr const char* kCode = "7891234567895"; // the EAN of B2, the second row
constexpr const char* kKeyListFile = "35240112345678000199550010000012341000012345\r\n";

class ScanWindow : public WindowTest {
protected:
    void SetUp() override {
        std::ofstream(folder.path() / "Chaves.txt", std::ios::binary) << kKeyListFile;
        openWindow({{"A1", "ARROZ", 5}, {"B2", "FEIJAO", 2}, {"C3", "SAL", 1}});
        window->menu().store().execute("UPDATE produtos SET pEAN = '7891234567895', pMapa = 'M7' WHERE pCOD = 'B2'");
        window->menu().listing().refresh();
        showPage("tbNFe");
        focus(find("DBGrid1"));
    }
    void scanMode(bool on) {
        if (find<QAbstractButton>("chLeitor")->isChecked() != on) find<QAbstractButton>("chLeitor")->click();
        QApplication::processEvents();
    }
    // One key press and release on the focused control, stamped `at` milliseconds.
    static void key(Qt::Key code, const QString& text, ulong at) {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        press.setTimestamp(at);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        release.setTimestamp(at + 1);
        QApplication::sendEvent(to, &release);
    }
    // Keys `gap` milliseconds apart: 4 as a USB scanner types, 150 as a quick person does.
    void typeKeys(const std::string& text, ulong gap, bool enter) {
        for (char c : text)
            key(QTest::asciiToKey(c), QString(QChar(c)), clock += gap);
        if (enter) key(Qt::Key_Return, "\r", clock += gap);
        QApplication::processEvents();
        clock += 1000; // the next burst comes later, as the next item is picked up
    }
    void scan(const char* code = kCode) { typeKeys(code, 4, true); }
    // What a person typed is shown once the window knows it was no burst.
    static bool waitFor(const std::function<bool()>& shown) { return QTest::qWaitFor(shown, 5000); }

    store::Value storedCount() {
        return window->menu().store().select("SELECT pQTDConf FROM produtos WHERE pCOD = 'B2'").at(0).at(0);
    }
    std::vector<std::vector<store::Value>> table() {
        return window->menu().store().select("SELECT * FROM produtos ORDER BY ID");
    }
    QString log() { return find<QPlainTextEdit>("Memo1")->toPlainText(); }
    bool rowMarked(int row) { return window->grid()->selectionModel()->isRowSelected(row, {}); }

    ulong clock = 100000;
};

} // namespace

TEST_F(ScanWindow, CtrlLThenScansCountIntoTheRowAndKeepTheFieldForTheNext) {
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    QApplication::processEvents();
    auto* field = find<QLineEdit>("Edit1");
    ASSERT_TRUE(find<QAbstractButton>("chLeitor")->isChecked());
    ASSERT_EQ(QApplication::focusWidget(), field);

    scan();
    EXPECT_EQ(storedCount(), store::Value(1.0));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(window->grid()->model()->rowCount(), 3); // the code was not searched for
    EXPECT_EQ(window->menu().listing().fieldText("pCOD"), "B2");
    EXPECT_EQ(find<QLabel>("lbSaldo")->text(), "FALTA = -1");

    scan("7891234567894");
    EXPECT_TRUE(log().contains("Código não encontrado: 7891234567894"));
    EXPECT_EQ(QApplication::focusWidget(), field);

    // Typed by hand into the field and Enter: counted all the same.
    typeKeys(kCode, 150, true);
    EXPECT_EQ(find<QLabel>("lbSaldo")->text(), "SALDO OK = 0");
    EXPECT_EQ(field->text(), "");
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(storedCount(), store::Value(1.0));

    find<QAbstractButton>("chLeitor")->click(); // back to searching
    QTest::keyClicks(field, "SAL");
    QApplication::processEvents();
    EXPECT_EQ(window->grid()->model()->rowCount(), 1);
}

// A receiver clicks a row and scans; the focus may have been left anywhere. Only the scanned item's count changes.
TEST_F(ScanWindow, ABurstIsAScanWhereverTheFocusIsAndChangesNothingElse) {
    auto* grid = window->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 3)).center());
    QApplication::processEvents();
    ASSERT_EQ(window->menu().listing().fieldText("pCOD"), "A1");
    scanMode(true);
    auto before = table();
    auto* keyList = find<QComboBox>("cbbChaves");
    const QString keyText = keyList->currentText();
    const char* controls[] = {"DBGrid1", "dbMapa", "cbbChaves", "DBEdit3", "dbQtdConf", "edtDefault", "Edit1"};
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        focus(find(name));
        scan();
        EXPECT_EQ(QApplication::focusWidget(), find("Edit1"));
        EXPECT_EQ(window->menu().listing().fieldText("pCOD"), "B2");
        EXPECT_TRUE(rowMarked(1));
        EXPECT_FALSE(rowMarked(0));
        EXPECT_FALSE(window->menu().listing().isEditing()); // nothing typed into a detail field
    }
    auto after = table();
    ASSERT_EQ(after.size(), before.size());
    const auto columns = window->menu().listing().columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        SCOPED_TRACE(columns[c].name);
        const bool counted = columns[c].name == "pQTDConf";
        for (std::size_t r = 0; r < after.size(); ++r)
            if (!(counted && r == 1)) {
                EXPECT_TRUE(after[r][c] == before[r][c]) << "row " << r;
            }
    }
    EXPECT_EQ(storedCount(), store::Value(double(std::size(controls))));
    EXPECT_EQ(find<QLineEdit>("dbMapa")->text(), "M7");
    EXPECT_EQ(find<QLineEdit>("DBEdit3")->text(), "FEIJAO");
    EXPECT_EQ(find<QLineEdit>("edtDefault")->text(), "1"); // no Enter on the grid copied the invoiced quantity
    EXPECT_EQ(keyList->count(), 1);
    EXPECT_EQ(keyList->itemText(0), "35240112345678000199550010000012341000012345");
    EXPECT_EQ(keyList->currentText(), keyText);
    EXPECT_FALSE(log().contains("não encontrado"));

    window->close();
    ASSERT_FALSE(window->isVisible());
    std::ifstream keys(folder.path() / "Chaves.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keys), {}), kKeyListFile);
}

TEST_F(ScanWindow, TypingByHandStillReachesTheFieldsWhileTheModeIsOn) {
    scanMode(true);
    for (const char* name : {"dbMapa", "DBEdit3"}) {
        SCOPED_TRACE(name);
        focus(find(name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        typeKeys("X12", 150, false);
        auto* edit = find<QLineEdit>(name);
        EXPECT_TRUE(waitFor([edit] { return edit->text().endsWith("X12"); })) << edit->text().toStdString();
    }
    focus(find("cbbChaves"));
    typeKeys("ab", 150, false);
    auto* keys = find<QComboBox>("cbbChaves");
    EXPECT_TRUE(waitFor([keys] { return keys->currentText() == "ab"; })) << keys->currentText().toStdString();

    // Enter by hand on the grid still confirms its row with the invoiced quantity, and moves the focus on.
    focus(find("DBGrid1"));
    window->menu().listing().cancel();
    window->menu().listing().moveTo(2);
    typeKeys("", 150, true);
    EXPECT_EQ(window->menu().store().select("SELECT pQTDConf FROM produtos WHERE pCOD = 'C3'").at(0).at(0),
              store::Value(1.0));
    EXPECT_NE(QApplication::focusWidget(), find("DBGrid1"));
}

TEST_F(ScanWindow, AScanFindsItsRowWhateverTheStatusFilterAndShowsWhichFilterIsOn) {
    auto* field = find<QLineEdit>("Edit1");
    EXPECT_EQ(field->placeholderText(), "Pesquisar Descricao, EAN, COD");
    scanMode(true);
    EXPECT_EQ(field->placeholderText(), "Leitor: passe o código de barras");
    const char* buttons[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"};
    double count = 0;
    for (const char* pressed : buttons) {
        SCOPED_TRACE(pressed);
        find<QAbstractButton>(pressed)->click();
        QApplication::processEvents();
        for (const char* other : buttons)
            EXPECT_EQ(find<QAbstractButton>(other)->isChecked(), std::string(other) == pressed) << other;
        const bool listed = window->grid()->model()->rowCount() == 3;
        find<QPlainTextEdit>("Memo1")->clear();
        scan();
        EXPECT_EQ(storedCount(), store::Value(++count));
        EXPECT_EQ(window->menu().listing().fieldText("pCOD"), "B2");
        EXPECT_TRUE(rowMarked(window->menu().listing().currentRow()));
        EXPECT_FALSE(log().contains("não encontrado")) << log().toStdString();
        if (!window->menu().listing().isOpen() || window->grid()->model()->rowCount() == 3) {
            // Listed again with every row: no filter is on any more, and the log says why the rows came back.
            EXPECT_EQ(log().contains("a lista mostra de novo todos os produtos"), !listed) << log().toStdString();
            for (const char* other : buttons)
                EXPECT_EQ(find<QAbstractButton>(other)->isChecked(), listed && std::string(other) == pressed);
        }
    }
    // "NAO VEIO(0 UND)" lists only rows counted as 0: the scanned item was certainly outside it.
    EXPECT_FALSE(find<QAbstractButton>("SpeedButton5")->isChecked());
    scanMode(false);
    EXPECT_EQ(field->placeholderText(), "Pesquisar Descricao, EAN, COD");
    EXPECT_FALSE(rowMarked(window->menu().listing().currentRow()));
}

TEST_F(ScanWindow, AStuckScannerIsRefusedWithoutABoxAndItsNextEnterChangesNothing) {
    window->menu().store().execute("UPDATE produtos SET pQTDConf = 200 WHERE pCOD = 'B2'");
    window->menu().listing().refresh();
    scanMode(true);
    ModalBoxes boxes;
    scan();
    typeKeys("", 4, true); // the stuck scanner's next Enter
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join("|").toStdString();
    EXPECT_EQ(storedCount(), store::Value(200.0));
    EXPECT_EQ(log().count("Leitura recusada"), 1) << log().toStdString();
    EXPECT_TRUE(log().contains("Leitura recusada: B2 FEIJAO passaria a 201")) << log().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), find("Edit1"));
}

TEST_F(ScanWindow, ClosingSavesACountTypedAndNotYetSaved) {
    window->menu().listing().moveTo(1);
    focus(find("dbQtdConf"));
    QTest::keyClicks(QApplication::focusWidget(), "7");
    ASSERT_TRUE(window->menu().listing().isEditing());
    window->close();
    ASSERT_FALSE(window->isVisible());
    window.reset();
    store::ProductStore reopened([this] { return folder.path() / "xml.db"; });
    EXPECT_EQ(reopened.select("SELECT pQTDConf FROM produtos WHERE pCOD = 'B2'").at(0).at(0), store::Value(7.0));
}

TEST_F(ScanWindow, ACountThatCannotBeSavedKeepsTheWindowOpenAndSaysWhy) {
    window->menu().listing().moveTo(1);
    focus(find("dbQtdConf"));
    QTest::keyClicks(QApplication::focusWidget(), "7x");
    ModalBoxes boxes;
    window->close();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].contains("B2")) << boxes.shown[0].toStdString();
    EXPECT_TRUE(boxes.shown[0].contains("antes de fechar")) << boxes.shown[0].toStdString();
    EXPECT_EQ(find<QLineEdit>("dbQtdConf")->text(), "7x"); // still there to be corrected
    EXPECT_TRUE(storedCount().isNull());
}
