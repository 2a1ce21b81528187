// Receiving on the real window with the genuine invoice whose items come in bales of ten: a scanner types unit,
// bale and case codes and GS1 labels (the group separator as Ctrl+]) as fast bursts; a case of unknown size is asked
// about once; the blind count hides what it must.
#include "ModalBoxes.h"
#include "TestData.h"
#include "WindowFixture.h"
#include "app/ui/ProductGrid.h"
#include "store/import/ProductImport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr const char* kBaledSample = "bfr_nfe_12items_med_comb_infadprod.xml";

class ReceivingWindow : public gondar::testing::WindowTest {
protected:
    void SetUp() override {
        GONDAR_REQUIRE_SAMPLES();
        openWindow({});
        auto& menu = window->menu();
        std::filesystem::create_directories(menu.workspace().stagingFolder());
        std::filesystem::copy_file(gondar::testing::sampleNfeDir() / kBaledSample,
                                   menu.workspace().stagingFolder() / kBaledSample);
        gondar::store::ProductImport importing(menu.workspace(), menu.store(), menu.listing(), menu.documents());
        gondar::store::NoProgress quiet;
        importing.run(gondar::store::fixedImportOptions(true, gondar::store::ComplementaryInfo::None), quiet);
        showPage("tbNFe");
        find<QAbstractButton>("chLeitor")->click();
        focus(find("Edit1"));
    }
    // One key press and release on the focused control, stamped `at` milliseconds.
    static void key(Qt::Key code, const QString& text, ulong at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        press.setTimestamp(at);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
        release.setTimestamp(at + 1);
        QApplication::sendEvent(to, &release);
    }
    // A scanner's burst, 4 ms a key, then Enter; the group separator comes as Ctrl+], as keyboard scanners type it.
    void scan(const std::string& code) {
        if (!QApplication::focusWidget()) focus(find("Edit1")); // a box just closed: the window takes it back
        for (char c : code) {
            if (c == '\x1d')
                key(Qt::Key_BracketRight, QString(QChar(0x1d)), clock += 4, Qt::ControlModifier);
            else
                key(QTest::asciiToKey(c), QString(QChar(c)), clock += 4);
        }
        key(Qt::Key_Return, "\r", clock += 4);
        QApplication::processEvents();
        clock += 1000;
    }
    std::string countOf(const char* code) {
        const auto count = window->menu()
                               .store()
                               .select("SELECT pQTDConf FROM produtos WHERE pCOD = ?", {std::string(code)})
                               .at(0)
                               .at(0);
        return count.isNull() ? "-" : window->menu().listing().format().general(count.asDouble());
    }
    QString log() { return find<QPlainTextEdit>("Memo1")->toPlainText(); }
    QString balance() { return find<QLabel>("lbSaldo")->text(); }
    int gridColumn(const QString& name) {
        auto* model = window->grid()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == name) return c;
        return -1;
    }

    ulong clock = 500000;
};

} // namespace

TEST_F(ReceivingWindow, UnitBaleCaseAndLabelBurstsCountTheirShareAndUndoTakesBackAWholeLabel) {
    gondar::testing::ModalBoxes boxes;
    scan("7898931140192"); // one unit of a bale of ten
    EXPECT_EQ(countOf("ITE-048"), "0,1");
    EXPECT_EQ(window->menu().listing().fieldText("pCOD"), "ITE-048");
    EXPECT_TRUE(log().contains(": 1 UN = 0,1 FD")) << log().toStdString();
    EXPECT_EQ(balance(), "FALTA = -5,9");

    scan("17898931140199"); // the bale
    EXPECT_EQ(countOf("ITE-048"), "1,1");

    boxes.typed = {"40"};
    scan("27898931140196"); // a case of units, its size asked once
    EXPECT_EQ(countOf("ITE-048"), "5,1");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].contains("27898931140196")) << boxes.shown[0].toStdString();
    scan("27898931140196");
    EXPECT_EQ(boxes.shown.size(), 1); // remembered
    EXPECT_EQ(countOf("ITE-048"), "9,1");

    // 20 units of a box of 240 for 12, lot 99999 not on the invoice.
    scan("]C1"
         "0207898931140376"
         "3720"
         "\x1d"
         "1099999");
    EXPECT_EQ(countOf("ITE-002"), "1");
    EXPECT_TRUE(log().contains("Lote divergente ITE-002")) << log().toStdString();
    scan("(02)17898931140373(37)4(10)10252024(17)270125"); // the human-readable form, lot and expiry right
    EXPECT_EQ(countOf("ITE-002"), "5");
    EXPECT_EQ(balance(), "FALTA = -7");
    QTest::keyClick(find<QLineEdit>("Edit1"), Qt::Key_Z, Qt::ControlModifier); // the whole label of 4 boxes
    QApplication::processEvents();
    EXPECT_EQ(countOf("ITE-002"), "1");

    scan("]C1"
         "0117898931140374"); // bad check digit: refused, nothing counted
    EXPECT_TRUE(log().contains("Etiqueta GS1 ilegível")) << log().toStdString();
    EXPECT_EQ(countOf("ITE-002"), "1");
    EXPECT_EQ(find<QLineEdit>("Edit1")->text(), "");
}

TEST_F(ReceivingWindow, TheBlindCountHidesQuantitiesValuesAndTheFiltersThatTellADifference) {
    gondar::testing::ModalBoxes boxes;
    auto* blind = find<QAbstractButton>("chCega");
    EXPECT_EQ(blind->text(), "Conferência cega");
    blind->click();
    QApplication::processEvents();
    auto* grid = window->grid();
    for (const char* column : {"pQTD", "pVunitario", "pVtotal", "pConferido"})
        EXPECT_TRUE(grid->isColumnHidden(gridColumn(column))) << column;
    for (const char* column : {"pCOD", "pDescricao", "pEAN", "pQTDConf", "pUND"})
        EXPECT_FALSE(grid->isColumnHidden(gridColumn(column))) << column;
    for (const char* field : {"dbQTD", "DBEdit10", "DBEdit9", "dbConferido"})
        EXPECT_FALSE(find(field)->isVisible()) << field;
    for (const char* button : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"})
        EXPECT_FALSE(find(button)->isEnabled()) << button;

    scan("7898931140192");
    scan("17898931140199");
    EXPECT_EQ(balance(), "CONTADO = 1,1");
    EXPECT_EQ(countOf("ITE-048"), "1,1"); // stored as outside the mode
    window->menu().listing().refresh();   // a new listing keeps the columns hidden
    QApplication::processEvents();
    EXPECT_TRUE(grid->isColumnHidden(gridColumn("pQTD")));
    const auto shot = folder.path() / "conferencia-cega.png";
    EXPECT_TRUE(window->grab().save(QString::fromStdString(shot.string())));
    if (const char* keep = std::getenv("GONDAR_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);

    boxes.answers = {false, true};
    blind->click(); // No: stays blind
    QApplication::processEvents();
    EXPECT_TRUE(blind->isChecked());
    EXPECT_TRUE(grid->isColumnHidden(gridColumn("pQTD")));
    blind->click(); // Yes
    QApplication::processEvents();
    EXPECT_FALSE(blind->isChecked());
    EXPECT_FALSE(grid->isColumnHidden(gridColumn("pQTD")));
    EXPECT_TRUE(find("dbQTD")->isVisible());
    EXPECT_TRUE(find("SpeedButton3")->isEnabled());
    EXPECT_TRUE(log().contains("Conferência cega encerrada em ")) << log().toStdString();
    EXPECT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(balance(), "FALTA = -4,9");
}
