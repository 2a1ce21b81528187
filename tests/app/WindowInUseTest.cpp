// The window as a receiver uses it: what the detail fields show of long texts, the grid's record pointer, the
// focus at start, the room a larger screen gives.
#include "WindowFixture.h"
#include "app/ui/ProductGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <map>
#include <string>

using namespace gondar;
using namespace gondar::testing;

namespace {

const char* const kLongName = "MATCHA COM CANELA E GENGIBRE 100G";
const char* const kOtherLongName = "CHA VERDE COM LIMAO SICILIANO E HORTELA 200G";

// The detail edits bound to the listing's current row.
const char* const kBoundEdits[] = {"dbMapa",  "DBEdit3",  "DBEdit1", "DBEdit4", "dbID",     "DBEdit8",
                                   "DBEdit5", "DBEdit10", "DBEdit9", "dbQTD",   "dbQtdConf"};

class WindowInUse : public WindowTest {
protected:
    void SetUp() override { openWindow({{"A1", kLongName, 1}, {"B2", kOtherLongName, 2}, {"C3", "SAL", 3}}); }

    void expectEveryBoundEditAtItsStart() {
        for (const char* name : kBoundEdits) {
            auto* edit = find<QLineEdit>(name);
            EXPECT_EQ(edit->cursorPosition(), 0) << name << " shows \"" << edit->text().toStdString() << "\"";
        }
    }

    QToolButton* navigatorButton(int index) {
        const auto buttons = find("dbnDados")->findChildren<QToolButton*>();
        return buttons.value(index);
    }
};

} // namespace

TEST_F(WindowInUse, BoundEditsShowTheStartOfTheirTextAfterEveryRowChange) {
    auto* description = find<QLineEdit>("DBEdit3");
    ASSERT_EQ(description->text(), kLongName);
    // The name is wider than its box: with the cursor at the end the box would show "CHA COM CANELA...".
    ASSERT_GT(description->fontMetrics().horizontalAdvance(description->text()), description->width());
    expectEveryBoundEditAtItsStart();

    auto* grid = window->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    ASSERT_EQ(description->text(), kOtherLongName);
    expectEveryBoundEditAtItsStart();

    QTest::mouseClick(navigatorButton(0), Qt::LeftButton); // first
    ASSERT_EQ(description->text(), kLongName);
    expectEveryBoundEditAtItsStart();

    // Typing in the search box lists other rows; the first listed becomes current.
    auto* search = find<QLineEdit>("Edit1");
    focus(search);
    QTest::keyClicks(search, "CHA VERDE");
    ASSERT_EQ(description->text(), kOtherLongName);
    expectEveryBoundEditAtItsStart();
}

namespace {

// Dark pixels in the indicator column beside a row: the pointer's ink.
int pointerInk(const app::ProductGrid* grid, int row) {
    QHeaderView* indicator = grid->verticalHeader();
    const QImage image = indicator->viewport()->grab().toImage();
    const int top = indicator->sectionViewportPosition(row);
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(top + indicator->sectionSize(row), image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).lightness() < 60;
    return count;
}

} // namespace

TEST_F(WindowInUse, IndicatorColumnPointsAtTheCurrentRowWhileTheFocusIsElsewhere) {
    auto* grid = window->grid();
    ASSERT_GE(grid->verticalHeader()->width(), 10);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    auto* counted = find<QLineEdit>("dbQtdConf");
    focus(counted); // where the receiver types the count
    ASSERT_FALSE(grid->hasFocus());
    QApplication::processEvents();
    EXPECT_GT(pointerInk(grid, 1), 8);
    EXPECT_EQ(pointerInk(grid, 0), 0);
    EXPECT_EQ(pointerInk(grid, 2), 0);

    QTest::mouseClick(navigatorButton(3), Qt::LeftButton); // last: the pointer follows without the grid's focus
    QApplication::processEvents();
    EXPECT_EQ(pointerInk(grid, 1), 0);
    EXPECT_GT(pointerInk(grid, 2), 8);
}

TEST_F(WindowInUse, AtStartTheSearchBoxHasTheFocusAndTakesTheFirstKeys) {
    auto* search = find<QLineEdit>("Edit1");
    EXPECT_EQ(window->focusWidget(), search);
    window->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), search);
    QTest::keyClicks(QApplication::focusWidget(), "sal");
    EXPECT_EQ(search->text(), "SAL");
    EXPECT_EQ(window->grid()->model()->rowCount(), 1);
}

namespace {

// Where a control lies on the "NFe" page.
QRect onPage(QWidget* page, QWidget* control) {
    return {control->mapTo(page, QPoint(0, 0)), control->size()};
}

} // namespace

TEST_F(WindowInUse, MaximisedOnALargerScreenTheGridAndTheLogTakeTheExtraRoom) {
    QWidget* page = find("tbNFe");
    const char* const below[] = {"DBEdit3", "dbQtdConf", "dbnDados", "GroupBox2", "GroupBox3", "cbbChaves", "Button5"};
    const char* const above[] = {"edtLogo", "rgXMLs", "Edit1", "btnXMLs", "Button4"};
    std::map<std::string, QRect> designed;
    for (const char* name : below)
        designed[name] = onPage(page, find(name));
    for (const char* name : above)
        designed[name] = onPage(page, find(name));
    auto* grid = window->grid();
    auto* log = find("Memo1");
    const QSize designedGrid = grid->size();
    const QSize designedLog = log->size();
    // Margins to the page's right and bottom edges, which the log and the controls below the grid keep.
    const int logMargin = page->width() - onPage(page, log).right();
    const int toolsMargin = page->height() - onPage(page, find("GroupBox3")).bottom();

    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry() == window->screen()->availableGeometry(); }))
        << "the maximised window does not fill the screen";
    QApplication::processEvents();
    const QSize extra = window->centralWidget()->size() - QSize(1344, 729);
    ASSERT_GT(extra.width(), 200);
    ASSERT_GT(extra.height(), 200);

    EXPECT_EQ(grid->size(), designedGrid + extra);
    EXPECT_EQ(log->size(), designedLog + QSize(extra.width(), 0));
    for (const char* name : below)
        EXPECT_EQ(onPage(page, find(name)), designed[name].translated(0, extra.height())) << name;
    for (const char* name : above)
        EXPECT_EQ(onPage(page, find(name)), designed[name]) << name;
    EXPECT_EQ(page->width() - onPage(page, log).right(), logMargin);
    EXPECT_EQ(page->height() - onPage(page, find("GroupBox3")).bottom(), toolsMargin);
}

namespace {

// The darkest pixel inside an edit's text area, away from its frame.
int darkestInk(QLineEdit* edit) {
    const QImage image = edit->grab().toImage();
    int darkest = 255;
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
}

// Pixels of a flat button's outer two columns and rows that differ from the page around it: its frame.
int framePixels(QWidget* button, const QColor& page) {
    const QImage image = button->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool edge = x < 2 || y < 2 || x >= image.width() - 2 || y >= image.height() - 2;
            count += edge && image.pixelColor(x, y) != page;
        }
    return count;
}

} // namespace

TEST_F(WindowInUse, DisabledDuringABatchPrintTextHintsStayFainterThanValues) {
    auto* hinted = find<QLineEdit>("edtLogo"); // empty: shows its hint "logo.png"
    auto* typed = find<QLineEdit>("edtDefault");
    ASSERT_TRUE(hinted->text().isEmpty());
    ASSERT_EQ(typed->text(), "1");
    focus(find("DBEdit3")); // away from both, so no cursor is drawn
    const int hintInk = darkestInk(hinted);
    EXPECT_GT(hintInk, darkestInk(typed) + 40); // grey hint, dark value

    window->setEnabled(false);
    QApplication::processEvents();
    const int disabledHintInk = darkestInk(hinted);
    EXPECT_LT(disabledHintInk, 235) << "the hint is still drawn";
    EXPECT_GE(disabledHintInk, darkestInk(typed) - 10) << "the hint must not look darker than a value";
    EXPECT_GE(disabledHintInk, hintInk);
}

TEST_F(WindowInUse, FlatButtonsOfChecagemAndToolsAreDrawnAsButtons) {
    const char* const flat[] = {"spdChecar",    "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                "SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton8", "SpeedButton9"};
    const QColor page = find("tbNFe")->palette().color(QPalette::Window);
    for (const char* name : flat) {
        QWidget* button = find(name);
        const int edge = 2 * (2 * button->width() + 2 * button->height()) - 16;
        EXPECT_GT(framePixels(button, page), edge * 3 / 4) << name << " reads as a label";
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << name;
    }
}
