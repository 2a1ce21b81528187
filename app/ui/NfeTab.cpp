/*
 * Builds one page of the form from controls at fixed pixel positions and decides which of them
 * follow the window when it grows. buildNfeTab runs one builder per region of the page, then sets
 * the tab order by name, which needs the controls to exist. anchorNfeTab looks controls up by name
 * as well and compares their positions, so it has to run on a page that is already built. The
 * object names are also the link to the main window: its event map finds controls by name and type
 * and throws when one is not there.
 */
#include "app/ui/NfeTab.h"

#include "app/ui/Controls.h"
#include "app/ui/ProductGrid.h"
#include "app/ui/RadioGroup.h"
#include "app/ui/RecordNavigator.h"
#include "app/ui/TabOrder.h"
#include "app/ui/UpperCaseValidator.h"

#include <stdexcept>
#include <string>

namespace gondar::app {
namespace {

const QColor kRed(255, 0, 0);
const QColor kDarkRed(198, 0, 0);
const QColor kGreen(0, 128, 0);
const Look kRedBold12{12, true, kRed};
const Look kRedBold{0, true, kRed};
const Look kBold10{10, true};

void buildTopStrip(QWidget* page) {
    auto* logo = makeEdit(page, "edtLogo", {3, 0, 110, 19});
    // The hint is more than a hint: a double-click copies the placeholder into the field as its
    // text, and leaving the field hands that text over as the logo's name. Changing "logo.png"
    // here therefore changes what the double-click enters.
    logo->setPlaceholderText("logo.png");
    logo->setToolTip("Logo da NFe na Pasta Local\n(2 Cliques)");
    makeCheck(page, "chInfCpl", "Inf Comp", {122, 1, 74, 18});
    makeCheck(page, "chTdsInf", "Todas Inf", {200, 1, 78, 18});
    auto* after =
        new RadioGroup("XMLs Selecionados (Ação ao Terminar)", {"Grava produtos", "Imprime NFes", "Nenhum"}, page);
    after->setObjectName("rgXMLs");
    after->setGeometry(290, 0, 520, 19);
    // Index 2 is the last caption, "Nenhum", so nothing follows the staging of XML files until the
    // user picks another action.
    after->setSelectedIndex(2);
}

// Positions in a group count from the group's corner, not the page's: GroupBox1 starts at y 20, so
// the search box at y 18 stands at y 38 of the page.
void buildSearchRow(QWidget* group) {
    auto* erase = makeCheck(group, "chApaga", "Apagar xmls", {6, 22, 104, 20});
    erase->setToolTip("Apagar XMLs no destino");
    auto* search = makeEdit(group, "Edit1", {112, 18, 252, 28}, {12});
    // The event map holds the same text as kSearchHint and puts it back when scanning ends, so the
    // two must be changed together.
    search->setPlaceholderText("Pesquisar Descricao, EAN, COD");
    // QLineEdit does not take ownership of a validator, so the edit is handed to it here.
    search->setValidator(new UpperCaseValidator(search));
    // Outside the tab chain, so that Tab and Enter still go from the search box to the field drop-down. The two
    // counting modes stand one above the other beside the search box, which keeps its width for its hint.
    auto* scanner = makeCheck(group, "chLeitor", "Leitor", {368, 13, 120, 18});
    scanner->setToolTip("Contar com o leitor de código de barras (Ctrl+L)\nCtrl+Z desfaz a última leitura");
    scanner->setFocusPolicy(Qt::NoFocus);
    auto* blind = makeCheck(group, "chCega", "Conferência cega", {368, 31, 120, 18});
    blind->setToolTip("Contar sem ver as quantidades e os valores da nota");
    // Without a focus policy a click on the box leaves the keyboard focus where it was, so the
    // user can go on typing in the same control.
    blind->setFocusPolicy(Qt::NoFocus);
    auto* field = makeDropDown(group, "cbCampo", {492, 20, 90, 24});
    field->addItems({"", "nInfCpl", "pNF", "pEAN", "pCOD", "pUND", "pMapa"});
    // Adding items to an empty combo box selects the first one; -1 undoes that, so the field
    // starts with no choice and shows its hint. The next line needs an editable box, because
    // lineEdit() is null on any other.
    field->setCurrentIndex(-1);
    field->lineEdit()->setPlaceholderText("Campo");
    makeLabel(group, "=", {585, 22, 11, 20});
    auto* param = makeDropDown(group, "edtParam", {598, 20, 110, 24});
    param->lineEdit()->setPlaceholderText("nf, mapa, etc");
    makeLabel(group, "lbQTD", {712, 22, 120, 20}, {10, true, kDarkRed}, "lbQTD");
    makeButton(group, "btnProcessarXMLs", "Carregar Produtos (XML)", {836, 18, 162, 28}, "Ler XMLs Selecionados");
    makeButton(group, "btnXMLs", "Selecionar XMLs", {1002, 18, 114, 28});
    makeButton(group, "Button2", "Excel", {1120, 18, 78, 28}, "Exportar para XLS");
    makeButton(group, "Button4", "Apagar Tudo", {1202, 18, 120, 28},
               "Preencher\nCampo e parametro para apagar especificos.");
}

void buildSearchGroup(QWidget* page) {
    auto* group = makeGroup(page, "GroupBox1", "PESQUISAR PRODUTOS", {3, 20, 1328, 333});
    buildSearchRow(group);
    // No name is given here because ProductGrid names itself DBGrid1, the name that the tab order
    // and the anchors look for.
    auto* grid = new ProductGrid(group);
    grid->setGeometry(6, 52, 1316, 275);
    // Created after the grid, because among siblings the later widget is drawn on top. Both end at
    // x 1322 (6 + 1316 and 760 + 562), so the memo covers exactly the grid's right part.
    makeMemo(group, "mXML", {760, 52, 562, 275})->hide(); // over the right part of the grid while "Ver XML" is ticked
}

// Each caption is tied to its edit through makeLabelFor. All rows start at y 358 or lower, below
// the search group, which is what makes anchorNfeTab move them with the bottom edge.
void buildDetailFields(QWidget* page) {
    makeLabelFor(makeEdit(page, "dbMapa", {44, 358, 122, 28}, kRedBold12), "MAPA:", {5, 364, 38, 16});
    makeLabelFor(makeEdit(page, "DBEdit3", {246, 358, 292, 28}, kRedBold12), "DESCRICAO", {172, 364, 72, 16});

    makeLabelFor(makeEdit(page, "DBEdit1", {44, 392, 122, 22}), "COD", {5, 395, 38, 16});
    makeLabelFor(makeEdit(page, "DBEdit4", {200, 392, 150, 22}, kRedBold), "EAN", {172, 395, 27, 16});
    makeEdit(page, "dbID", {356, 392, 62, 22})->setReadOnly(true);
    makeLabelFor(makeEdit(page, "DBEdit8", {454, 392, 84, 22}, kRedBold), "UND", {424, 395, 29, 16});

    makeLabelFor(makeEdit(page, "DBEdit5", {44, 420, 122, 22}), "N. NF", {5, 423, 38, 16});
    makeLabelFor(makeEdit(page, "DBEdit10", {228, 420, 122, 22}, kBold10), "VAL UNIT", {172, 423, 55, 16});
    makeLabelFor(makeEdit(page, "DBEdit9", {420, 420, 118, 22}, kBold10), "VAL TOTAL", {356, 423, 63, 16});

    auto* invoiced = makeEdit(page, "dbQTD", {44, 450, 122, 30}, kRedBold12);
    invoiced->setReadOnly(true);
    makeLabelFor(invoiced, "QTD", {5, 457, 38, 16});
    auto* quantity = makeEdit(page, "edtDefault", {254, 450, 96, 30}, {12, true});
    // The count starts at 1, so the hint appears only once the user empties the field.
    quantity->setText("1");
    quantity->setPlaceholderText("QTD DEFAULT");
    makeLabelFor(quantity, "QTD DEFAULT", {172, 457, 80, 16});
    auto* counted = makeEdit(page, "dbQtdConf", {420, 450, 118, 30}, kRedBold12);
    // Qt reports mouse moves only while a button is held unless tracking is on, so the event map's
    // MouseMove hook would miss a plain hover.
    counted->setMouseTracking(true); // the mouse moving over it selects its text
    makeLabelFor(counted, "QTD CONF", {356, 457, 62, 16});
    // Hidden, but still named in the tab order. At y 0 it lies above the search group's bottom
    // edge, so it gets no anchor.
    makeEdit(page, "dQtdConf", {0, 0, 10, 10})->hide();

    makeCheck(page, "dbConferido", "CONFERIDO ?", {44, 488, 160, 24}, kRedBold12);
    makeLabel(page, "SALDO", {212, 486, 326, 28}, {12, true, kGreen}, "lbSaldo");
    // The event map and the tab order look this control up as dbnDados, a name that is not set
    // here and has to come from the class.
    auto* navigator = new RecordNavigator(page);
    navigator->setGeometry(5, 524, 300, 30);

    makeCheck(page, "chTrataErro", "Trata Erro REL", {5, 600, 104, 22});
    makeButton(page, "Button11", "Button11", {114, 598, 80, 26});
    makeButton(page, "Button12", "Button12", {200, 598, 80, 26});
}

void buildChecagem(QWidget* page) {
    makeButton(page, "btnImpNotas", "Imprimir Varias NFEs (XML)", {544, 358, 190, 28});
    auto* group = makeGroup(page, "GroupBox2", "CHECAGEM", {544, 407, 190, 226});
    // The two arrays run in parallel, so an entry added or moved in one needs the same change in
    // the other and in the loop's count. For example i = 3 pairs SpeedButton3 with "QTD MENOR
    // (FALTA)" and places it at y 20 + 3 * 25 = 95.
    const char* names[] = {"spdChecar",    "SpeedButton1", "SpeedButton2", "SpeedButton3",
                           "SpeedButton4", "SpeedButton5", "SpeedButton6"};
    const char* captions[] = {
        "CHECAR",          "CONFERIDOS OK",     "NAO CONFERIDOS", "QTD MENOR (FALTA)", "QTD MAIOR (SOBRA)",
        "NAO VEIO(0 UND)", "ATUALIZAR SITUAÇÃO"};
    for (int i = 0; i < 7; ++i) {
        auto* button = makeFlatButton(group, names[i], captions[i], {6, 20 + i * 25, 178, 24});
        // Indexes 1 to 5 are SpeedButton1 to SpeedButton5, the names in the event map's
        // kFilterButtons. setChecked, which shows the active filter, has no effect on a button
        // that is not checkable.
        button->setCheckable(i >= 1 && i <= 5); // the status filters: the one shown stays pressed
    }
    makeButton(group, "btn1", "Total Prod.", {6, 196, 178, 24});
    // The legend of the colour that the rows of cancelled invoices take in the grid.
    auto* legend = makeLabel(page, "Itens de NF-e CANCELADA", {544, 638, 190, 20}, {8, true}, "lbCanceladas");
    legend->setAlignment(Qt::AlignCenter);
    // A label does not fill its own background by default; without this the Window colour set
    // below would not show.
    legend->setAutoFillBackground(true);
    QPalette colours = legend->palette();
    // The same constant that GridCellPainter fills those rows with, so the legend cannot drift
    // from the grid.
    colours.setColor(QPalette::Window, kCancelledRowColor);
    legend->setPalette(colours);
    legend->setToolTip("Linhas nesta cor são de NF-e cancelada: não receba a mercadoria sem conferir");
}

void buildTools(QWidget* page) {
    auto* group = makeGroup(page, "GroupBox3", "TOOLS", {741, 408, 168, 272});
    const char* flat[][2] = {
        {"SpeedButton7", "BACKUP"}, {"SpeedButton8", "RESTAURAR BACKUP"}, {"SpeedButton9", "NFe's atendidas"}};
    // The rows are 23 apart, at y 20, 43 and 66; the last ends at 88, just above Button1 at 92,
    // and the buttons below keep the same step.
    for (int i = 0; i < 3; ++i)
        makeFlatButton(group, flat[i][0], flat[i][1], {4, 20 + i * 23, 160, 22});
    const QString noValue = "Imprimir NFe Sem Valor Fiscal";
    makeButton(group, "Button1", "Gerar XML", {4, 92, 160, 22});
    makeButton(group, "Button3", "Imprimir NFe (by xml)", {4, 115, 160, 22}, noValue);
    makeButton(group, "Button6", "Baixar XML", {4, 138, 106, 22}, noValue);
    makeCheck(group, "chEx", "Site", {114, 138, 50, 22});
    makeButton(group, "Button7", "Baixar Varias NFe's", {4, 161, 160, 22}, "Baixar NFe's pela chave");
    applyLook(makeButton(group, "Button9", "Baixar XML Meu danfe", {4, 184, 160, 22}, noValue), {0, true});
    applyLook(makeButton(group, "Button10", "Checar NFe Meu danfe", {4, 207, 160, 22}, noValue), {0, true});
    makeCheck(group, "CheckBox1", "Ver XML", {6, 234, 156, 22});
}

void buildKeysAndLog(QWidget* page) {
    auto* keys = makeDropDown(page, "cbbChaves", {914, 359, 340, 22});
    keys->setToolTip("Adicione a chave, pressione ENTER");
    keys->lineEdit()->setPlaceholderText("Chave NFe's");
    makeButton(page, "btnClear", "Clear", {1258, 358, 76, 24});
    auto* group = makeGroup(page, "GroupBox4", "LOGs:", {914, 383, 422, 243});
    auto* log = makeMemo(group, "Memo1", {4, 18, 414, 221});
    // One log entry stays on one line however long it is, and the bars are always shown, so the
    // text area keeps its size as entries arrive.
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    makeButton(page, "Button5", "Limpar", {914, 630, 76, 24});
}

} // namespace

// The builders come first, since the tab order can only link controls that exist. Renaming a
// control means changing its builder, this list, the event map and, for an anchored one,
// anchorNfeTab.
void buildNfeTab(QWidget* page) {
    buildTopStrip(page);
    buildSearchGroup(page);
    buildDetailFields(page);
    buildChecagem(page);
    buildTools(page);
    buildKeysAndLog(page);
    // The order crosses the regions instead of following the builders: from dbMapa it goes to
    // cbbChaves and btnClear before coming back to DBEdit3.
    setPageTabOrder(page, {"edtLogo",     "chInfCpl",  "chTdsInf",
                           "chApaga",     "Edit1",     "chLeitor",
                           "cbCampo",     "edtParam",  "btnProcessarXMLs",
                           "btnXMLs",     "Button2",   "Button4",
                           "DBGrid1",     "mXML",      "btnImpNotas",
                           "dbMapa",      "cbbChaves", "btnClear",
                           "DBEdit3",     "Memo1",     "DBEdit1",
                           "DBEdit4",     "btn1",      "Button1",
                           "Button3",     "Button6",   "chEx",
                           "Button7",     "Button9",   "Button10",
                           "CheckBox1",   "dbID",      "DBEdit8",
                           "DBEdit5",     "DBEdit10",  "DBEdit9",
                           "dQtdConf",    "dbQTD",     "edtDefault",
                           "dbQtdConf",   "dbnDados",  "dbConferido",
                           "chTrataErro", "Button5",   "rgXMLs",
                           "Button11",    "Button12"});
}

Anchors anchorNfeTab(QWidget* page) {
    const auto named = [](QWidget* parent, const char* name) {
        // The search goes through all descendants, so a name must be unique below the given
        // parent. A missing one throws instead of passing a null pointer on.
        auto* widget = parent->findChild<QWidget*>(name);
        if (!widget) throw std::logic_error(std::string("no control named ") + name);
        return widget;
    };
    const auto all = Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom;
    Anchors anchors;
    QWidget* search = named(page, "GroupBox1");
    // Only direct children are compared, because a control inside a group has its y relative to
    // that group and moves with it anyway. As built, the search group's bottom is 20 + 333 - 1 =
    // 352, so dbMapa at y 358 is anchored and edtLogo at y 0 is not.
    for (auto* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->y() > search->geometry().bottom()) anchors.anchor(control, Anchors::Bottom);
    anchors.anchor(search, all);
    anchors.anchor(named(search, "DBGrid1"), all);
    anchors.anchor(named(search, "mXML"), Anchors::Top | Anchors::Right | Anchors::Bottom); // over the grid's right
    QWidget* log = named(page, "GroupBox4");
    // The loop has already given this group the bottom edge alone, so this wider set has to come
    // after it.
    anchors.anchor(log, Anchors::Left | Anchors::Right | Anchors::Bottom); // moves down with the others and widens
    // No bottom edge here: the group is not anchored at its top, so it keeps its height and the
    // memo only has to widen.
    anchors.anchor(named(log, "Memo1"), Anchors::Left | Anchors::Top | Anchors::Right);
    return anchors;
}

} // namespace gondar::app
