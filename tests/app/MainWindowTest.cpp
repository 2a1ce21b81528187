/*
 * Drives the real main window with simulated mouse and keyboard input and checks what its labels,
 * fields and database show afterwards. Every test gets a temporary folder whose database holds two
 * products, and a Brazilian locale, so 2.5 is displayed as "2,5". Input goes to the widgets as a
 * user's would; the result is read from the widgets, from the store behind the window's menu, or
 * from the settings of the DANFe renderer. Many actions are triggered by the focus moving or by
 * another row being chosen, so the order of clicks, focus changes and keys is part of each test.
 */
#include "TempWorkspace.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProductGrid.h"
#include "store/conference/Conference.h"
#include "store/workspace/Workspace.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::testing;

namespace {

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Must run before the inserts, which need the produtos table to exist. Both rows are
        // stored before the window is built, so it lists them from the start.
        store::Workspace(folder.path()).extrairDB();
        store::ProductStore seed([&] { return folder.path() / "xml.db"; });
        seed.execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pNF) VALUES ('A1', 'ARROZ', 2.5, '10')");
        seed.execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pNF) VALUES ('B2', 'FEIJAO', 4, '10')");
        window = std::make_unique<app::MainWindow>(folder.path(), QLocale(QLocale::Portuguese, QLocale::Brazil));
        window->show();
        // Positions of grid cells and changes of focus are dependable only once the window is
        // really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Finds a widget by object name and gives null when the name or the type does not match.
    template <class W> W* find(const char* name) { return window->findChild<W*>(name); }

    // Declared before window and so destroyed after it: the folder outlives the window that works
    // in it.
    TempFolder folder;
    std::unique_ptr<app::MainWindow> window;
};

} // namespace

TEST_F(RealWindow, DoubleClickOnARowConfersIt) {
    EXPECT_EQ(find<QLabel>("lbQTD")->text(), "2 produtos");
    auto* grid = window->grid();
    // The first row, A1. The rectangle is in viewport coordinates, so the clicks go to the
    // viewport and not to the grid.
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    // A real double-click is a click followed by the double-click event; QTest sends only the latter.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());

    auto* balance = find<QLabel>("lbSaldo");
    // The invoiced 2.5 was taken as the count: 2.5 - 2.5 = 0, shown in green and stored with
    // pConferido 1.
    EXPECT_EQ(balance->text(), "SALDO OK = 0");
    EXPECT_EQ(balance->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(find<QLineEdit>("edtDefault")->text(), "2,5");
    EXPECT_EQ(find<QLineEdit>("dbQtdConf")->text(), "2,5");
    const auto stored = window->menu().store().select("SELECT pQTDConf, pConferido FROM produtos WHERE pCOD = 'A1'");
    EXPECT_EQ(stored.at(0).at(0), store::Value(2.5));
    EXPECT_EQ(stored.at(0).at(1), store::Value(1));
}

TEST_F(RealWindow, TypedCountConfirmedByEnterOnTheGridIsStoredAndTheFocusMovesOn) {
    auto* grid = window->grid();
    // Choosing the second row makes B2 the current product, so the typed count belongs to it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    EXPECT_EQ(find<QLineEdit>("DBEdit1")->text(), "B2");
    auto* counted = find<QLineEdit>("dbQtdConf");
    counted->setFocus();
    QTest::keyClicks(counted, "3");
    EXPECT_EQ(counted->text(), "3");
    // The focus moves before Enter is pressed, because this test is about Enter arriving at the
    // grid and not at the count field.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QApplication::processEvents();
    // Enter on the grid copies the invoiced quantity into the default and confirms; the typed 3 is the count.
    const auto stored = window->menu().store().select("SELECT pQTDConf, pConferido FROM produtos WHERE pCOD = 'B2'");
    EXPECT_EQ(stored.at(0).at(0), store::Value(3.0));
    // Counted 3 of 4 invoiced: 3 - 4 = -1, so the label says FALTA and the row stays unconferred.
    EXPECT_EQ(stored.at(0).at(1), store::Value(0));
    EXPECT_EQ(find<QLabel>("lbSaldo")->text(), "FALTA = -1");
    EXPECT_FALSE(grid->hasFocus());
}

// Enter is taken as a move to another widget: the text gets no line break and the panel loses the
// focus.
TEST_F(RealWindow, EnterNeverReachesTheLogPanel) {
    auto* log = find<QPlainTextEdit>("Memo1");
    log->setFocus();
    QTest::keyClicks(log, "linha");
    QTest::keyClick(log, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(log->toPlainText(), "linha");
    EXPECT_FALSE(log->hasFocus());
}

TEST_F(RealWindow, EditedFieldIsSavedWhenAnotherRowIsChosen) {
    auto* description = find<QLineEdit>("DBEdit3");
    description->setFocus();
    description->selectAll();
    QTest::keyClicks(description, "ARROZ TIPO 1");
    // No Enter and no save command: choosing another row alone must write the pending edit to A1
    // before the fields change to B2.
    auto* grid = window->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    const auto stored = window->menu().store().select("SELECT pDescricao FROM produtos WHERE pCOD = 'A1'");
    EXPECT_EQ(stored.at(0).at(0), store::Value("ARROZ TIPO 1"));
    EXPECT_EQ(description->text(), "FEIJAO");
}

// Lower-case "fei" becomes "FEI" and leaves only FEIJAO; three backspaces empty the box and bring
// both rows back.
TEST_F(RealWindow, TypingInTheSearchBoxIsUpperCaseAndFiltersAtEveryKey) {
    auto* search = find<QLineEdit>("Edit1");
    search->setFocus();
    QTest::keyClicks(search, "fei");
    EXPECT_EQ(search->text(), "FEI");
    EXPECT_EQ(window->grid()->model()->rowCount(), 1);
    EXPECT_EQ(find<QLabel>("lbQTD")->text(), "1 produtos");
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    EXPECT_EQ(window->grid()->model()->rowCount(), 2);
}

// Leaving edtLogo hands the named image, relative to the workspace folder, to the DANFe: a missing file logs one
// line and prints no logo; a real one prints in the issuer box.
TEST_F(RealWindow, TheLogoNamedInEdtLogoReachesTheDanfe) {
    auto* logo = find<QLineEdit>("edtLogo");
    auto* log = find<QPlainTextEdit>("Memo1");
    // Setting the text does not count as leaving the field, so the helper gives it the focus and
    // then moves the focus to the search box.
    auto leave = [&](const QString& name) {
        logo->setText(name);
        logo->setFocus();
        QApplication::processEvents();
        find<QLineEdit>("Edit1")->setFocus();
        QApplication::processEvents();
    };
    auto& renderer = window->menu().printing().renderer();
    leave("logo.png");
    EXPECT_EQ(log->toPlainText().toStdString(), "Logotipo não encontrado: " + (folder.path() / "logo.png").string());
    EXPECT_TRUE(renderer.Settings().Logo.isNull());

    QImage image(60, 30, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString((folder.path() / "logo.png").string())));
    // Emptied so that a blank log proves the second attempt reported nothing. The name is
    // unchanged, so the file must be looked up again each time the field is left.
    log->clear();
    leave("logo.png");
    EXPECT_EQ(log->toPlainText(), "");
    // The image reaches the renderer at its own size, not scaled.
    EXPECT_EQ(renderer.Settings().Logo.size(), QSize(60, 30));
}
