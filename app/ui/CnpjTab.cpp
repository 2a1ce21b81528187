/*
 * Builds the CNPJ page at fixed pixel positions: an input panel on top, rows of labelled record
 * boxes on the left, a column with activity, capital and record grid on the right, and two memos
 * at the bottom. The builders only create and name the controls; no lookup or click is connected
 * here. Object names matter, since the tab order set at the end refers to controls by them.
 */
#include "app/ui/CnpjTab.h"

#include "app/shell/CompanyLookupPresenter.h"
#include "app/ui/Controls.h"
#include "app/ui/TabOrder.h"

#include <QFrame>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

namespace gondar::app {
namespace {

const QColor kRecordRed(230, 0, 0);
// Size 0 leaves the widget's own font size unchanged.
const Look kRedBold{0, true, kRecordRed};
const Look kButton12{12};

// A box of the company record with its label above it. The record exists only once a lookup has filled
// it, so until then the box shows nothing and takes no typing.
struct Box {
    // Used as the edit's object name, so it must match the name listed in buildCnpjTab's tab
    // order.
    const char* name;
    const char* label;
    int x, width;
    Look look = kRedBold;
};

// The input panel ends at y 73 (3 + 70), which leaves 7 pixels above the first row.
constexpr int kFirstRowTop = 80;
constexpr int kRowHeight = 44;

void buildBoxRow(QWidget* page, int row, std::initializer_list<Box> boxes) {
    // Row 2 starts at 80 + 2 * 44 = 168: its labels take y 168 to 182, its edits 183 to 205, and
    // row 3 begins at 212.
    const int top = kFirstRowTop + row * kRowHeight;
    for (const Box& box : boxes) {
        auto* edit = makeEdit(page, box.name, {box.x, top + 15, box.width, 22}, box.look);
        // A read-only edit, unlike a disabled one, still takes the focus and lets its text be
        // selected and copied.
        edit->setReadOnly(true);
        // The box's look is not passed on, so the caption stays out of the red bold style.
        makeLabelFor(edit, box.label, {box.x, top, box.width, 14});
    }
}

void buildInputPanel(QWidget* page) {
    auto* panel = new QFrame(page);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    // Controls created with the panel as parent are placed relative to its corner, not to the
    // page's.
    panel->setGeometry(3, 3, 1330, 70);
    // In the mask, ">" turns letters into capitals, "n" admits a letter or digit, "0" admits a
    // digit, and "_" marks an empty position. None of these positions is required, so a half-typed
    // entry is possible. Twelve "n", two "0" and four separators make 18 characters.
    auto* cnpj =
        makeMaskedEdit(panel, "EditCNPJ", ">nn.nnn.nnn/nnnn-00;_", "00.000.000/0000-00", {110, 14, 290, 42}, {20});
    cnpj->setMaxLength(18);
    makeLabelFor(cnpj, "Digite o CNPJ:", {8, 24, 100, 22}, {10});
    auto* lookup = makeButton(panel, "ButBuscar", "Consultar", {408, 14, 120, 42});
    lookup->setIcon(lookup->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    applyLook(lookup, kButton12);
    applyLook(makeButton(panel, "BitBtn1", "Online", {534, 14, 96, 42}), kButton12);
    applyLook(makeButton(panel, "btnProcessos", "Processos", {636, 14, 106, 42}), kButton12);
    auto* history = makeDropDown(panel, "cbCNPJHistorico", {750, 14, 320, 42}, {20});
    // lineEdit() is null for a combo box that is not editable; makeDropDown makes it editable,
    // which this call relies on.
    history->lineEdit()->setPlaceholderText("HISTORICO CNPJ");
    auto* company = makeEdit(panel, "edtBuscarEmpresa", {1078, 23, 168, 24});
    company->setPlaceholderText("Buscar Empresa");
    makeButton(panel, "Button8", "Buscar", {1250, 22, 72, 26});
}

void buildRecordBoxes(QWidget* page) {
    // In all eight rows the boxes are 8 pixels apart and the last one ends at x 805, 10 pixels
    // before the right column: here 3 + 480 + 8 = 491 and 491 + 314 = 805. A changed width has to
    // be balanced within its row.
    buildBoxRow(page, 0, {{"db_nome", "nome", 3, 480}, {"db_fantasia", "fantasia", 491, 314}});
    buildBoxRow(page, 1,
                {{"db_tipo", "tipo", 3, 110},
                 {"db_abertura", "abertura", 121, 110},
                 {"db_ultima_atualizacao", "ultima_atualizacao", 239, 180},
                 {"db_data_situacao", "data_situacao", 427, 110},
                 {"db_porte", "porte", 545, 260}});
    buildBoxRow(page, 2,
                {{"db_telefone", "telefone", 3, 200},
                 {"db_email", "email", 211, 300},
                 {"db_motivo_situacao", "motivo_situacao", 519, 286}});
    buildBoxRow(page, 3,
                {{"db_extra", "extra", 3, 200},
                 {"db_data_situacao_especial", "data_situacao_especial", 211, 170},
                 {"db_situacao_especial", "situacao_especial", 389, 416}});
    // The empty Look given to dbStatus replaces the red bold default with a plain one; DBEdit31 in
    // the last row does the same.
    buildBoxRow(page, 4,
                {{"db_billing", "billing", 3, 200},
                 {"db_situacao", "situacao", 211, 170},
                 {"dbStatus", "status buca", 389, 150, {}},
                 {"db_cnpj", "cnpj", 547, 258}});
    buildBoxRow(page, 5,
                {{"db_logradouro", "logradouro", 3, 480},
                 {"db_numero", "numero", 491, 100},
                 {"db_bairro", "bairro", 599, 206}});
    buildBoxRow(page, 6,
                {{"db_cep", "cep", 3, 110},
                 {"db_municipio", "municipio", 121, 300},
                 {"db_uf", "uf", 429, 50},
                 {"db_complemento", "complemento", 487, 318}});
    // The last row starts at 80 + 7 * 44 = 388 and its edits end at 425, so a further row would
    // run into the bottom memos, whose labels start at 436.
    buildBoxRow(page, 7,
                {{"DBEdit31", "Ente Federativo Responsável", 3, 400, {}},
                 {"db_natureza_juridica", "natureza_juridica", 411, 394}});
}

void buildRightColumn(QWidget* page) {
    auto* activity = makeMemo(page, "DBMemo3", {815, 95, 518, 96});
    activity->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    activity->setReadOnly(true);
    makeLabelFor(activity, "atividade_principal", {815, 80, 518, 14});
    // The capital as stored, and beside it the same value formatted for reading.
    makeEdit(page, "Edit2", {815, 239, 250, 22}, kRedBold);
    // Read-only, while Edit2 beside it accepts typing.
    auto* capital = makeEdit(page, "dbCapS", {1073, 239, 260, 22});
    capital->setReadOnly(true);
    makeLabelFor(capital, "capital_social", {1073, 224, 260, 14});
    auto* record = new QTableView(page);
    record->setObjectName("DBGrid2");
    record->setGeometry(815, 308, 518, 120);
    // setModel does not take ownership; giving the model the view as its parent makes it go away
    // with the view. It starts with no rows or columns.
    record->setModel(new QStandardItemModel(record)); // the whole company record, one column per field
    record->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the grid for the next control instead of walking through its cells.
    record->setTabKeyNavigation(false);
    record->verticalHeader()->setDefaultSectionSize(18);
}

void buildBottomMemos(QWidget* page) {
    // The two memos are 10 pixels apart and end at x 1333, the right edge shared with the input
    // panel and the right column.
    auto* secondary = makeMemo(page, "DBMemo2", {3, 451, 660, 244});
    secondary->setReadOnly(true);
    makeLabelFor(secondary, "atividades_secundarias", {3, 436, 660, 14});
    auto* partners = makeMemo(page, "DBMemo1", {673, 451, 660, 244});
    partners->setReadOnly(true);
    makeLabelFor(partners, "Quadro de Sócios e Administradores.", {673, 436, 660, 14});
}

} // namespace

std::span<const RecordField> companyRecordFields() {
    // The span refers to the table itself; no fields are copied.
    return kCompanyRecordControls;
}

void buildCnpjTab(QWidget* page) {
    buildInputPanel(page);
    buildRecordBoxes(page);
    buildRightColumn(page);
    buildBottomMemos(page);
    // Runs after the builders because the named controls must exist by then. The order interleaves
    // the two columns: DBMemo3 follows the first row of boxes, the capital edits the second, and
    // the grid the sixth. A control added to the page needs its name placed here too.
    setPageTabOrder(page, {"EditCNPJ",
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
                           "DBMemo1"});
}

} // namespace gondar::app
