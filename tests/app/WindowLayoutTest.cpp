// The real window at work: where its controls lie, the order Tab and Enter follow, the Enter rule, the grid's
// colours, the XML memo, and the controls whose operations do not exist yet.
#include "CaseNames.h"
#include "WindowFixture.h"
#include "app/ui/GroupBox.h"
#include "app/ui/ProductGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <vector>

using namespace gondar;
using namespace gondar::testing;

namespace {

// The room inside the window at its designed size. The maximised page test takes just its width,
// as the base that the central widget must outgrow.
const QRect kClientArea(0, 0, 1344, 729);

// Tells formControls which widgets to open up. Panel1 is known by its object name alone, so if the
// form renames it, its children drop out of the page checks without a failure.
bool isGroupOrPanel(const QWidget* w) {
    return qobject_cast<const QGroupBox*>(w) || w->objectName() == "Panel1";
}

// The controls a person sees on a page: its children and those of its group boxes and panel (not the parts a
// control is built of), with the containers themselves.
std::vector<QWidget*> formControls(QWidget* parent) {
    // Depth first, with a container listed before its content. isHidden skips the memo mXML, which
    // starts hidden; listed, it would count as an overlap, because it lies over the grid.
    std::vector<QWidget*> out;
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isHidden()) continue;
        out.push_back(w);
        if (isGroupOrPanel(w)) {
            const auto inner = formControls(w);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }
    return out;
}

// Labels often have no object name, so a failure message quotes their text instead; the class name
// is the last resort.
QString nameOf(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    if (auto* label = qobject_cast<const QLabel*>(w)) return "label \"" + label->text() + "\"";
    return w->metaObject()->className();
}

class Pages : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // One row is enough here: the page tests measure places and captions, not the listing.
    void SetUp() override { openWindow({{"A1", "ARROZ", 2.5}}); }
    void expectInsideAndApart(QWidget* page, const QRect& clientArea) const;
};

} // namespace

TEST_P(Pages, EveryControlLiesInsideItsBoxAndTheClientAreaAndNoneOverlap) {
    expectInsideAndApart(showPage(GetParam()), kClientArea);
}

TEST_P(Pages, MaximisedOnALargerScreenEveryControlStillLiesInsideAndNoneOverlap) {
    window->showMaximized();
    // Maximising may take effect after showMaximized returns, so the test waits until the central
    // widget is wider than 1344 + 200 = 1544 pixels. On a screen too small for that it fails here,
    // instead of measuring the designed layout a second time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->centralWidget()->width() > kClientArea.width() + 200; }));
    expectInsideAndApart(showPage(GetParam()), window->centralWidget()->rect());
}

// Works in two passes: the first holds each control against its own parent and gathers its place
// on the page, the second compares the gathered places pair by pair. The page must be the current
// tab, so callers pass the result of showPage.
void Pages::expectInsideAndApart(QWidget* page, const QRect& clientArea) const {
    const QRect pageArea(page->mapTo(window->centralWidget(), QPoint(0, 0)), page->size());
    EXPECT_TRUE(clientArea.contains(pageArea)) << "page at " << pageArea.x() << "," << pageArea.y();
    const auto controls = formControls(page);
    // Keeps a page whose controls were not found from passing with nothing to compare. ASSERT
    // leaves just this helper, which is why the helper returns void.
    ASSERT_GE(controls.size(), 5u);
    // Places are kept in page coordinates, since geometry() is relative to the parent and could
    // not be compared between controls of different group boxes.
    std::vector<std::pair<QWidget*, QRect>> placed;
    for (QWidget* w : controls) {
        SCOPED_TRACE(nameOf(w).toStdString());
        QWidget* parent = w->parentWidget();
        // This control must lie wholly outside its parent, the reverse of the rule for the others,
        // and it stays out of the overlap pass. It still takes its turn in the tab order of tbCPF.
        if (w->objectName() == "DatePicker1") { // out of sight on purpose
            EXPECT_FALSE(parent->rect().intersects(w->geometry()));
            continue;
        }
        EXPECT_TRUE(parent->rect().contains(w->geometry()))
            << "at " << w->x() << "," << w->y() << " " << w->width() << "x" << w->height();
        // The title rectangle and the child's geometry are both in the group box's own
        // coordinates, so they compare without mapping.
        if (auto* group = qobject_cast<app::GroupBox*>(parent)) {
            EXPECT_FALSE(group->titleRect().intersects(w->geometry()))
                << "covers the title of " << nameOf(group).toStdString();
        }
        placed.emplace_back(w, QRect(w->mapTo(page, QPoint(0, 0)), w->size()));
    }
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const auto& [a, ra] = placed[i];
            const auto& [b, rb] = placed[j];
            // A box and what it contains share pixels by nature, so such a pair is no overlap. Two
            // controls in the same box are still compared with each other.
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            // Touching edges pass: a control at x 0 with width 10 covers pixels 0 to 9, so a
            // neighbour starting at 10 shares none with it, while one starting at 9 does.
            EXPECT_FALSE(ra.intersects(rb)) << nameOf(a).toStdString() << " overlaps " << nameOf(b).toStdString();
        }
}

TEST_P(Pages, EveryCaptionAndTextFitsItsControl) {
    QWidget* page = showPage(GetParam());
    for (QWidget* w : formControls(page)) {
        SCOPED_TRACE(nameOf(w).toStdString());
        const QFontMetrics metrics = w->fontMetrics();
        // Push buttons must be asked for first, because a QPushButton is also a QAbstractButton
        // and would otherwise be held to its size hint. By the sum below, a 50 pixel caption with
        // a 16 pixel icon needs 50 + 20 + 12 = 82 pixels.
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            // The platform's wish for a push button is at least 80 pixels; what matters is the caption.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            EXPECT_LE(metrics.horizontalAdvance(button->text()) + icon + 12, w->width());
            EXPECT_LE(metrics.height() + 4, w->height());
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
            // For labels, check boxes and the other buttons the size hint already counts the
            // indicator or margins beside the text, so nothing is added to it.
            EXPECT_LE(w->sizeHint().width(), w->width());
            EXPECT_LE(metrics.height(), w->height());
        }
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            EXPECT_LE(metrics.height() + 6, w->height()); // frame and margin above and below the text
        }
        // With an input mask, displayText includes the mask's separators and blanks, so even an
        // empty field is measured with its whole pattern in view.
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->inputMask().isEmpty()) {
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->displayText()) + 8, edit->width());
        }
        if (auto* group = qobject_cast<QGroupBox*>(w)) {
            EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) + 16, group->width());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Window, Pages, ::testing::Values("tbNFe", "tbCNPJ", "tbCPF"),
                         gondar::testing::namedBy([](const char* page) { return page; }));

namespace {

// One page and the names of its controls in focus order. The list may name controls that are
// hidden or disabled at the start, since reachable takes them out, but the first must be able to
// take the focus: walk starts there.
struct TabOrderCase {
    const char* page;
    std::vector<const char*> order;
};

// GoogleTest finds this function by its name and signature and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const TabOrderCase& c, std::ostream* out) {
    *out << c.page << ", " << c.order.size() << " controls";
}

const TabOrderCase kTabOrders[] = {
    {"tbNFe",
     {"edtLogo",     "chInfCpl",    "chTdsInf", "chApaga",  "Edit1",    "cbCampo",     "edtParam",  "btnProcessarXMLs",
      "btnXMLs",     "Button2",     "Button4",  "DBGrid1",  "mXML",     "btnImpNotas", "dbMapa",    "cbbChaves",
      "btnClear",    "DBEdit3",     "Memo1",    "DBEdit1",  "DBEdit4",  "btn1",        "Button1",   "Button3",
      "Button6",     "chEx",        "Button7",  "Button9",  "Button10", "CheckBox1",   "dbID",      "DBEdit8",
      "DBEdit5",     "DBEdit10",    "DBEdit9",  "dQtdConf", "dbQTD",    "edtDefault",  "dbQtdConf", "dbnDados",
      "dbConferido", "chTrataErro", "Button5",  "rgXMLs",   "Button11", "Button12"}},
    {"tbCNPJ",
     {"EditCNPJ",
      "ButBuscar",
      "BitBtn1",
      "btnProcessos",
      "cbCNPJHistorico",
      "edtBuscarEmpresa",
      "Button8",
      "db_nome",
      "db_fantasia",
      "DBMemo3",
      "db_tipo",
      "db_abertura",
      "db_ultima_atualizacao",
      "db_data_situacao",
      "db_porte",
      "Edit2",
      "dbCapS",
      "db_telefone",
      "db_email",
      "db_motivo_situacao",
      "db_extra",
      "db_data_situacao_especial",
      "db_situacao_especial",
      "db_billing",
      "db_situacao",
      "dbStatus",
      "db_cnpj",
      "db_logradouro",
      "db_numero",
      "db_bairro",
      "DBGrid2",
      "db_cep",
      "db_municipio",
      "db_uf",
      "db_complemento",
      "DBEdit31",
      "db_natureza_juridica",
      "DBMemo2",
      "DBMemo1"}},
    {"tbCPF",
     {"edtCPF", "mkNascimento", "DatePicker1", "btnConsCPF", "DBEdit14", "DBEdit29", "DBEdit35", "edtDataHora"}},
};

class TabOrder : public WindowTest, public ::testing::WithParamInterface<TabOrderCase> {
protected:
    void SetUp() override { openWindow({{"A1", "ARROZ", 2.5}}); }

    // The named control that holds the focus (the focus may sit on one of its parts).
    QString focusedControl(const std::vector<const char*>& names) const {
        // Climbs from the focused widget to the nearest parent with a listed name, so a focused
        // inner part of a control counts as the control itself.
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (std::find(names.begin(), names.end(), w->objectName()) != names.end()) return w->objectName();
        // Neither text can match a listed name, so when the focus strays the list comparison fails
        // and shows where it went.
        return QApplication::focusWidget() ? "unnamed " + nameOf(QApplication::focusWidget()) : "nothing";
    }

    // Walks the page with Tab from its first control, as often as the expected order is long.
    QStringList walk(const std::vector<const char*>& names, Qt::Key key) {
        // The first control counts as visited before a key is pressed, so a list of 8 names takes
        // 7 key presses. The limit of 100 bounds the walk however long a list grows.
        focus(find(names.front()));
        QStringList visited{focusedControl(names)};
        while (visited.size() < static_cast<qsizetype>(names.size()) && visited.size() < 100) {
            // Leaving a field can open a modal box, which would hold the key press in its own
            // event loop; this helper closes the box and gives the focus back so the walk goes on.
            pressClosingBoxes(key);
            visited << focusedControl(names);
        }
        return visited;
    }

    // The order less the controls Tab passes by: hidden and disabled ones.
    QStringList reachable(const std::vector<const char*>& names) const {
        // Needs the page to be shown first: on a tab that is not current isVisible is false for
        // the controls, and the expected list would come out empty and match any walk.
        QStringList out;
        for (const char* name : names)
            if (QWidget* w = find(name); w->isVisible() && w->isEnabled()) out << name;
        return out;
    }
};

} // namespace

TEST_P(TabOrder, TabFollowsTheOrderOfThePage) {
    const auto& order = GetParam().order;
    showPage(GetParam().page);
    const QStringList expected = reachable(order);
    const QStringList visited = walk(order, Qt::Key_Tab);
    // The walk is as long as the full list, so skipped controls leave extra steps at its end, and
    // these are cut off. On tbNFe 46 names give 46 visits, but with mXML hidden at most 45 are
    // expected.
    EXPECT_EQ(visited.mid(0, expected.size()), expected);
}

// Enter must move on from buttons, lists and the grid too, not just from text fields. On tbCNPJ
// the walk passes the box whose lookup is answered by the fixture's local server.
TEST_P(TabOrder, EnterFollowsTheSameOrder) {
    const auto& order = GetParam().order;
    showPage(GetParam().page);
    const QStringList expected = reachable(order);
    const QStringList visited = walk(order, Qt::Key_Return);
    EXPECT_EQ(visited.mid(0, expected.size()), expected);
}

// GoogleTest wants a distinct name for each case, so a page can appear just once in kTabOrders.
INSTANTIATE_TEST_SUITE_P(Window, TabOrder, ::testing::ValuesIn(kTabOrders),
                         [](const auto& test) { return std::string(test.param.page); });

namespace {

struct EnterCase {
    const char* page;
    const char* control;
    const char* next;
};

void PrintTo(const EnterCase& c, std::ostream* out) {
    *out << c.control << " -> " << c.next << " on " << c.page;
}

// The cases include a combo box and a multi-line memo, kinds of control in which Qt gives Enter a
// meaning of its own: taking the typed text into the list, or starting a new line.
const EnterCase kEnterCases[] = {
    {"tbNFe", "Edit1", "cbCampo"},       {"tbNFe", "cbbChaves", "btnClear"},  {"tbNFe", "Memo1", "DBEdit1"},
    {"tbNFe", "edtLogo", "chInfCpl"},    {"tbCNPJ", "EditCNPJ", "ButBuscar"}, {"tbCPF", "mkNascimento", "DatePicker1"},
    {"tbCPF", "edtCPF", "mkNascimento"},
};

// Gives an empty string for other kinds of control, which would make the text comparison in the
// Enter test hold trivially. A new kind in kEnterCases needs a branch here.
QString textOf(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText();
    return {};
}

class EnterKey : public WindowTest, public ::testing::WithParamInterface<EnterCase> {
protected:
    void SetUp() override { openWindow({{"A1", "ARROZ", 2.5}, {"B2", "FEIJAO", 4}}); }
};

} // namespace

TEST_P(EnterKey, InsertsNothingAndMovesTheFocusToTheNextControl) {
    showPage(GetParam().page);
    QWidget* control = find(GetParam().control);
    QWidget* next = find(GetParam().next);
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) { // the main keyboard's and the key pad's
        SCOPED_TRACE(enter == Qt::Key_Return ? "Return" : "Enter");
        focus(control);
        QTest::keyClicks(QApplication::focusWidget(), "12");
        // Read back rather than taken to be "12": an input mask, a read-only field or text left
        // from the first round of the loop can make the content differ from the keys sent.
        const QString typed = textOf(control);
        auto* combo = qobject_cast<QComboBox*>(control);
        const int items = combo ? combo->count() : 0;
        pressClosingBoxes(enter);
        EXPECT_FALSE(textOf(control).contains('\n'));
        // Enter in the key box adds the typed key to the list (the web window tests check it).
        if (std::string_view(GetParam().control) != "cbbChaves") {
            EXPECT_EQ(textOf(control), typed);
            if (combo) {
                EXPECT_EQ(combo->count(), items);
            }
        }
        QWidget* focused = QApplication::focusWidget();
        // The focus may rest on an inner part of the next control, so an ancestor counts as
        // reached as well.
        EXPECT_TRUE(focused && (focused == next || next->isAncestorOf(focused)))
            << "focus on " << (focused ? nameOf(focused).toStdString() : "nothing");
    }
}

// The control's name becomes the test's name, so a control can be listed just once in kEnterCases,
// even for different pages.
INSTANTIATE_TEST_SUITE_P(Window, EnterKey, ::testing::ValuesIn(kEnterCases),
                         [](const auto& test) { return std::string(test.param.control); });

namespace {

// There is no SetUp here: each test opens the window itself, because the number of rows is part of
// what it checks.
class Grid : public WindowTest {
protected:
    QImage paintedGrid() {
        // Pending layout and model changes are handled before the grab. The image covers the
        // viewport alone, so the rectangles from visualRect, which are in viewport coordinates,
        // index it directly.
        QApplication::processEvents();
        return window->grid()->viewport()->grab().toImage();
    }
    QRect cell(int row, int column) const {
        return window->grid()->visualRect(window->grid()->model()->index(row, column));
    }
    // A background pixel of a cell: its top-left corner, away from the grid lines and the text.
    static QColor background(const QImage& image, const QRect& cell) {
        return image.pixelColor(cell.topLeft() + QPoint(1, 1));
    }
    // Pixels of a cell that differ from its background: the ink of its text.
    static int ink(const QImage& image, const QRect& cell) {
        // The background is sampled anew for each call, so counts taken before and after a cell
        // changes colour can be compared. The loops leave out the outermost pixels: a cell 20
        // pixels high from y 0 is read from 1 to 18.
        const QColor paper = background(image, cell);
        int count = 0;
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            for (int x = cell.left() + 1; x < cell.right(); ++x)
                count += image.pixelColor(x, y) != paper;
        return count;
    }
};

} // namespace

TEST_F(Grid, OddRowsGreenEvenRowsCaptionColourFocusedCellBold) {
    openWindow({{"A1", "ARROZ", 2.5}, {"B2", "FEIJAO", 4}});
    auto* grid = window->grid();
    grid->clearFocus();
    QImage image = paintedGrid();
    // Rows are odd or even counted from one, so model row 0 is the first, odd row and row 1 the
    // even one.
    EXPECT_EQ(background(image, cell(0, 0)), app::kOddRowColor);
    EXPECT_EQ(background(image, cell(0, 1)), app::kOddRowColor);
    EXPECT_EQ(background(image, cell(1, 0)), app::kEvenRowColor);
    // Must be measured while the grid has no focus, as the yardstick for the bold text of the same
    // cell below.
    const int plainInk = ink(image, cell(0, 1));

    focus(grid);
    ASSERT_TRUE(grid->hasFocus());
    grid->setCurrentIndex(grid->model()->index(0, 1));
    image = paintedGrid();
    EXPECT_EQ(background(image, cell(0, 1)), app::kFocusCellColor);
    // The neighbour in the same row and the cell below keep their row colours: the focus colour
    // belongs to one cell, not to the row.
    EXPECT_EQ(background(image, cell(0, 0)), app::kOddRowColor);
    EXPECT_EQ(background(image, cell(1, 1)), app::kEvenRowColor);
    // Asks for more than a tenth of extra ink, so small differences in drawing do not pass as
    // bold: 200 plain pixels make the limit 220, and 221 are needed.
    EXPECT_GT(ink(image, cell(0, 1)), plainInk * 11 / 10); // the same text, now bold
}

TEST_F(Grid, OneListedRowIsGreenAndItsCurrentCellTakesTheFocusColour) {
    openWindow({{"A1", "ARROZ", 2.5}, {"B2", "FEIJAO", 4}});
    auto* search = find<QLineEdit>("Edit1");
    focus(search);
    // Leaves just FEIJAO, which was the second row and is now row 0. Its colour must follow its
    // place in the listing, so it turns green.
    QTest::keyClicks(search, "FEI");
    ASSERT_EQ(window->grid()->model()->rowCount(), 1);
    EXPECT_EQ(window->grid()->columnWidth(1), 300); // pDescricao keeps its room when the listing opens again
    focus(window->grid());
    const QImage image = paintedGrid();
    // The test does not fix which column is current after the search; it asks that the focus
    // colour sits in that column and the row colour in the other two.
    const int current = window->grid()->currentIndex().column();
    ASSERT_GE(current, 0);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(background(image, cell(0, column)), column == current ? app::kFocusCellColor : app::kOddRowColor)
            << "column " << column;
}

TEST_F(Grid, NoRowsNoPaintedCells) {
    openWindow({});
    const QImage image = paintedGrid();
    // Every third pixel each way is enough, as a painted cell is far larger than that gap. ASSERT
    // stops at the first hit instead of reporting thousands.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            const QColor c = image.pixelColor(x, y);
            ASSERT_TRUE(c != app::kOddRowColor && c != app::kEvenRowColor && c != app::kFocusCellColor)
                << x << "," << y;
        }
}

namespace {

class WindowAtWork : public WindowTest {
protected:
    void SetUp() override { openWindow({{"A1", "ARROZ", 2.5}, {"B2", "FEIJAO", 4}}); }
};

} // namespace

TEST_F(WindowAtWork, VerXmlShowsAndHidesTheMemoOverTheGridKeepingItsText) {
    auto* memo = find<QPlainTextEdit>("mXML");
    auto* show = find<QAbstractButton>("CheckBox1");
    // Without a point, mouseClick aims at the centre, which in a check box wider than its caption
    // can miss the part that reacts.
    const QPoint box(8, show->height() / 2); // on the check mark
    ASSERT_FALSE(memo->isVisible());
    QTest::mouseClick(show, Qt::LeftButton, {}, box);
    EXPECT_TRUE(memo->isVisible());
    const QRect grid = window->grid()->geometry();
    EXPECT_TRUE(grid.contains(memo->geometry()));
    EXPECT_GT(memo->geometry().left(), grid.center().x()); // over the right part of the grid
    memo->setPlainText("<nfeProc/>");
    QTest::mouseClick(show, Qt::LeftButton, {}, box);
    EXPECT_FALSE(memo->isVisible());
    EXPECT_EQ(memo->toPlainText(), "<nfeProc/>");
    QTest::mouseClick(show, Qt::LeftButton, {}, box);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(memo->toPlainText(), "<nfeProc/>");

    focus(window->grid()); // shown, the memo takes its turn after the grid
    // The Tab goes to whatever has the focus, so the grid is focused first. This is the place of
    // mXML in kTabOrders, which the walks there pass by while it is hidden.
    press(Qt::Key_Tab);
    EXPECT_TRUE(memo->hasFocus());
}

TEST_F(WindowAtWork, LimparEmptiesTheLogAndClearEmptiesTheKeyList) {
    auto* log = find<QPlainTextEdit>("Memo1");
    log->setPlainText("linha 1\nlinha 2");
    QTest::mouseClick(find("Button5"), Qt::LeftButton);
    EXPECT_TRUE(log->toPlainText().isEmpty());
    QTest::mouseClick(find("Button5"), Qt::LeftButton); // on an empty panel: nothing changes
    EXPECT_TRUE(log->toPlainText().isEmpty());

    auto* keys = find<QComboBox>("cbbChaves");
    // Filled directly through the combo box, so the test depends on btnClear alone and not on how
    // keys get into the list.
    keys->addItems({"35230712345678000199550010000001231000001232", "35230712345678000199550010000001241000001248"});
    QTest::mouseClick(find("btnClear"), Qt::LeftButton);
    EXPECT_EQ(keys->count(), 0);
}

TEST_F(WindowAtWork, DoubleClickOnTheLogoFieldFillsInItsTextHint) {
    auto* logo = find<QLineEdit>("edtLogo");
    // The field starts empty and merely draws its hint; until the double click text() does not
    // contain it.
    QTest::mouseDClick(logo, Qt::LeftButton);
    EXPECT_EQ(logo->text(), "logo.png");
}

TEST_F(WindowAtWork, NavigatorMovesTheListing) {
    const auto buttons = find("dbnDados")->findChildren<QToolButton*>();
    // The buttons are picked by position, so their number is checked before indexing. A button
    // added to or moved within the navigator shifts the indexes used here.
    ASSERT_EQ(buttons.size(), 10);
    // This field shows the code of the current row, so it tells where the listing stands after
    // each move.
    auto* code = find<QLineEdit>("DBEdit1");
    EXPECT_EQ(code->text(), "A1");
    QTest::mouseClick(buttons[2], Qt::LeftButton); // next
    EXPECT_EQ(code->text(), "B2");
    QTest::mouseClick(buttons[0], Qt::LeftButton); // first
    EXPECT_EQ(code->text(), "A1");
    // press sends its key to the focused widget, so the navigator needs the focus before it can
    // take End, which goes to the last row.
    focus(find("dbnDados"));
    press(Qt::Key_End);
    EXPECT_EQ(code->text(), "B2");
}

TEST_F(WindowAtWork, ControlsWhoseOperationsDoNotExistYetDoNothingVisible) {
    // The downloads, the lookups and Gerar XML have their own tests; these are the controls still waiting.
    const char* buttons[] = {"Button12"};
    auto* log = find<QPlainTextEdit>("Memo1");
    for (const char* name : buttons) {
        bool boxShown = false;
        // A box of the button's own would wait for an answer: this closes it, and the test fails.
        QTimer::singleShot(0, window.get(), [&boxShown] {
            // Set up before the click, because a modal box would keep click() from returning and
            // nothing after it could run until the box closed.
            if (QWidget* box = QApplication::activeModalWidget()) {
                boxShown = true;
                box->close();
            }
        });
        find<QAbstractButton>(name)->click();
        // With no box, this lets the waiting timer run while boxShown, which it holds by
        // reference, is still in scope.
        QApplication::processEvents();
        EXPECT_FALSE(boxShown) << name;
        EXPECT_TRUE(log->toPlainText().isEmpty()) << name;
    }
    // The label and the row count match the two seeded rows, so the click neither added, removed
    // nor filtered products.
    EXPECT_EQ(find<QLabel>("lbQTD")->text(), "2 produtos");
    EXPECT_EQ(window->grid()->model()->rowCount(), 2);
}
