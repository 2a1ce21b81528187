// The controls of the real window: every one the form names, with its kind, page, caption, hints, look and
// starting state.
#include "WindowFixture.h"
#include "app/shell/Menu.h"
#include "app/ui/CnpjTab.h"
#include "app/ui/CpfTab.h"
#include "app/ui/ProductGrid.h"
#include "app/ui/RadioGroup.h"
#include "app/ui/RecordNavigator.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

using namespace gondar;
using namespace gondar::testing;

namespace {

// What a person reads on a control: its caption, its hint (tool tip) and its text hint (placeholder).
struct Face {
    // A part the control does not have stays empty, and the tests compare that emptiness as well.
    QString caption, hint, textHint;
};

// Tries each kind of control in turn and takes what that kind offers. The casts are independent,
// so a widget that fits none of them gives back only its tool tip. A combo box has a line edit
// only when it is editable, hence the extra check before its placeholder is read.
Face faceOf(QWidget* w) {
    Face face{{}, w->toolTip(), {}};
    if (auto* button = qobject_cast<QAbstractButton*>(w)) face.caption = button->text();
    if (auto* label = qobject_cast<QLabel*>(w)) face.caption = label->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) face.caption = group->title();
    if (auto* radios = qobject_cast<app::RadioGroup*>(w)) face.caption = radios->title();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) face.textHint = edit->placeholderText();
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        face.textHint = combo->lineEdit()->placeholderText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) face.textHint = memo->placeholderText();
    return face;
}

// One expected control. The texts default to empty, so a row spells out only what the control
// shows, and a caption or hint that turns up where the row has none makes the test fail.
struct ControlRow {
    const char* page;
    const char* name;
    const char* kind; // a Qt class name the control must inherit
    const char* caption = "";
    const char* hint = "";
    const char* textHint = "";
};

// Shared by the four buttons that carry the same hint.
const char* const kNoValue = "Imprimir NFe Sem Valor Fiscal";

// Grouped by page. The names are object names, by which the tests find the controls. The check
// runs from the table to the form only: a control that has no row here goes unnoticed.
const ControlRow kControls[] = {
    {"tbNFe", "Edit1", "QLineEdit", "", "", "Pesquisar Descricao, EAN, COD"},
    {"tbNFe", "cbCampo", "QComboBox", "", "", "Campo"},
    {"tbNFe", "edtParam", "QComboBox", "", "", "nf, mapa, etc"},
    {"tbNFe", "lbQTD", "QLabel", "lbQTD"},
    {"tbNFe", "chApaga", "QCheckBox", "Apagar xmls", "Apagar XMLs no destino"},
    {"tbNFe", "btnProcessarXMLs", "QPushButton", "Carregar Produtos (XML)", "Ler XMLs Selecionados"},
    {"tbNFe", "btnXMLs", "QPushButton", "Selecionar XMLs"},
    {"tbNFe", "Button2", "QPushButton", "Excel", "Exportar para XLS"},
    {"tbNFe", "Button4", "QPushButton", "Apagar Tudo", "Preencher\nCampo e parametro para apagar especificos."},
    {"tbNFe", "DBGrid1", "QTableView"},
    {"tbNFe", "mXML", "QPlainTextEdit"},
    {"tbNFe", "chInfCpl", "QCheckBox", "Inf Comp"},
    {"tbNFe", "chTdsInf", "QCheckBox", "Todas Inf"},
    {"tbNFe", "edtLogo", "QLineEdit", "", "Logo da NFe na Pasta Local\n(2 Cliques)", "logo.png"},
    {"tbNFe", "rgXMLs", "gondar::app::RadioGroup", "XMLs Selecionados (Ação ao Terminar)"},
    {"tbNFe", "btnImpNotas", "QPushButton", "Imprimir Varias NFEs (XML)"},
    {"tbNFe", "dbMapa", "QLineEdit"},
    {"tbNFe", "DBEdit3", "QLineEdit"},
    {"tbNFe", "DBEdit1", "QLineEdit"},
    {"tbNFe", "DBEdit4", "QLineEdit"},
    {"tbNFe", "dbID", "QLineEdit"},
    {"tbNFe", "DBEdit8", "QLineEdit"},
    {"tbNFe", "DBEdit5", "QLineEdit"},
    {"tbNFe", "DBEdit10", "QLineEdit"},
    {"tbNFe", "DBEdit9", "QLineEdit"},
    {"tbNFe", "dbQTD", "QLineEdit"},
    {"tbNFe", "edtDefault", "QLineEdit", "", "", "QTD DEFAULT"},
    {"tbNFe", "dbQtdConf", "QLineEdit"},
    {"tbNFe", "dQtdConf", "QLineEdit"},
    {"tbNFe", "lbSaldo", "QLabel", "SALDO"},
    {"tbNFe", "dbConferido", "QCheckBox", "CONFERIDO ?"},
    {"tbNFe", "dbnDados", "gondar::app::RecordNavigator"},
    {"tbNFe", "spdChecar", "QToolButton", "CHECAR"},
    {"tbNFe", "SpeedButton1", "QToolButton", "CONFERIDOS OK"},
    {"tbNFe", "SpeedButton2", "QToolButton", "NAO CONFERIDOS"},
    {"tbNFe", "SpeedButton3", "QToolButton", "QTD MENOR (FALTA)"},
    {"tbNFe", "SpeedButton4", "QToolButton", "QTD MAIOR (SOBRA)"},
    {"tbNFe", "SpeedButton5", "QToolButton", "NAO VEIO(0 UND)"},
    {"tbNFe", "SpeedButton6", "QToolButton", "ATUALIZAR SITUAÇÃO"},
    {"tbNFe", "btn1", "QPushButton", "Total Prod."},
    {"tbNFe", "SpeedButton7", "QToolButton", "BACKUP"},
    {"tbNFe", "SpeedButton8", "QToolButton", "RESTAURAR BACKUP"},
    {"tbNFe", "SpeedButton9", "QToolButton", "NFe's atendidas"},
    {"tbNFe", "Button1", "QPushButton", "Gerar XML"},
    {"tbNFe", "Button3", "QPushButton", "Imprimir NFe (by xml)", kNoValue},
    {"tbNFe", "Button6", "QPushButton", "Baixar XML", kNoValue},
    {"tbNFe", "chEx", "QCheckBox", "Site"},
    {"tbNFe", "Button7", "QPushButton", "Baixar Varias NFe's", "Baixar NFe's pela chave"},
    {"tbNFe", "Button9", "QPushButton", "Baixar XML Meu danfe", kNoValue},
    {"tbNFe", "Button10", "QPushButton", "Checar NFe Meu danfe", kNoValue},
    {"tbNFe", "CheckBox1", "QCheckBox", "Ver XML"},
    {"tbNFe", "cbbChaves", "QComboBox", "", "Adicione a chave, pressione ENTER", "Chave NFe's"},
    {"tbNFe", "btnClear", "QPushButton", "Clear"},
    {"tbNFe", "Memo1", "QPlainTextEdit"},
    {"tbNFe", "Button5", "QPushButton", "Limpar"},
    {"tbNFe", "chTrataErro", "QCheckBox", "Trata Erro REL"},
    {"tbNFe", "Button11", "QPushButton", "Button11"},
    {"tbNFe", "Button12", "QPushButton", "Button12"},
    {"tbNFe", "GroupBox1", "QGroupBox", "PESQUISAR PRODUTOS"},
    {"tbNFe", "GroupBox2", "QGroupBox", "CHECAGEM"},
    {"tbNFe", "GroupBox3", "QGroupBox", "TOOLS"},
    {"tbNFe", "GroupBox4", "QGroupBox", "LOGs:"},
    {"tbCNPJ", "EditCNPJ", "QLineEdit"},
    {"tbCNPJ", "ButBuscar", "QPushButton", "Consultar"},
    {"tbCNPJ", "BitBtn1", "QPushButton", "Online"},
    {"tbCNPJ", "btnProcessos", "QPushButton", "Processos"},
    {"tbCNPJ", "cbCNPJHistorico", "QComboBox", "", "", "HISTORICO CNPJ"},
    {"tbCNPJ", "edtBuscarEmpresa", "QLineEdit", "", "", "Buscar Empresa"},
    {"tbCNPJ", "Button8", "QPushButton", "Buscar"},
    {"tbCNPJ", "dbCapS", "QLineEdit"},
    {"tbCNPJ", "Edit2", "QLineEdit"},
    {"tbCNPJ", "dbStatus", "QLineEdit"},
    {"tbCNPJ", "DBMemo3", "QPlainTextEdit"},
    {"tbCNPJ", "DBMemo2", "QPlainTextEdit"},
    {"tbCNPJ", "DBMemo1", "QPlainTextEdit"},
    {"tbCNPJ", "DBEdit31", "QLineEdit"},
    {"tbCNPJ", "DBGrid2", "QTableView"},
    {"tbCPF", "GroupBox5", "QGroupBox", "Busca CPF"},
    {"tbCPF", "GroupBox6", "QGroupBox", "RESULTADO"},
    {"tbCPF", "edtCPF", "QLineEdit", "", "", "CPF"},
    {"tbCPF", "mkNascimento", "QLineEdit", "", "", "Nascimento"},
    {"tbCPF", "DatePicker1", "QDateEdit"},
    {"tbCPF", "btnConsCPF", "QPushButton", "Consultar"},
    {"tbCPF", "DBEdit35", "QLineEdit"},
    {"tbCPF", "DBEdit14", "QLineEdit"},
    {"tbCPF", "DBEdit29", "QLineEdit"},
    {"tbCPF", "DBEdit2", "QLineEdit"},
    {"tbCPF", "edtDataHora", "QLineEdit", "", "", "Data e Hora"},
};

// The field labels, each naming the field beside it (its buddy).
const std::pair<const char*, const char*> kNfeLabels[] = {
    {"MAPA:", "dbMapa"}, {"DESCRICAO", "DBEdit3"},      {"COD", "DBEdit1"},        {"EAN", "DBEdit4"},
    {"UND", "DBEdit8"},  {"N. NF", "DBEdit5"},          {"VAL UNIT", "DBEdit10"},  {"VAL TOTAL", "DBEdit9"},
    {"QTD", "dbQTD"},    {"QTD DEFAULT", "edtDefault"}, {"QTD CONF", "dbQtdConf"},
};

// Labels of the company record that differ from their field's name.
const std::pair<const char*, const char*> kCompanyLabels[] = {
    {"dbStatus", "status buca"},
    {"DBEdit31", "Ente Federativo Responsável"},
    {"DBMemo1", "Quadro de Sócios e Administradores."},
};

// The expected font and colour of one control, with a special value in two fields for controls
// that keep the defaults.
struct LookRow {
    const char* name;
    int pointSize; // 0: the form's 11-pixel font
    bool bold;
    QColor color; // invalid: the platform's text colour
};

// Two different reds: the first marks product fields, the second the highlighted fields of the
// company record.
const QColor kRed(255, 0, 0), kRecordRed(230, 0, 0);

// For example, dbMapa must be 12 points, bold and red, while Button9 keeps the 11-pixel font, is
// bold, and has its colour left unchecked.
const LookRow kLooks[] = {
    {"Edit1", 12, false, {}},        {"dbMapa", 12, true, kRed},
    {"DBEdit3", 12, true, kRed},     {"DBEdit1", 0, false, {}},
    {"DBEdit4", 0, true, kRed},      {"DBEdit8", 0, true, kRed},
    {"DBEdit10", 10, true, {}},      {"DBEdit9", 10, true, {}},
    {"dbQTD", 12, true, kRed},       {"edtDefault", 12, true, {}},
    {"dbQtdConf", 12, true, kRed},   {"lbSaldo", 12, true, QColor(0, 128, 0)},
    {"dbConferido", 12, true, kRed}, {"lbQTD", 10, true, QColor(198, 0, 0)},
    {"Button9", 0, true, {}},        {"Button10", 0, true, {}},
    {"Button1", 0, false, {}},       {"EditCNPJ", 20, false, {}},
    {"ButBuscar", 12, false, {}},    {"BitBtn1", 12, false, {}},
    {"btnProcessos", 12, false, {}}, {"cbCNPJHistorico", 20, false, {}},
    {"Edit2", 0, true, kRecordRed},  {"db_nome", 0, true, kRecordRed},
    {"edtCPF", 20, false, {}},       {"mkNascimento", 20, false, {}},
    {"DBEdit35", 15, false, {}},     {"DBEdit14", 15, false, {}},
    {"DBEdit29", 15, false, {}},     {"edtDataHora", 15, false, {}},
};

// Qt paints text with a different palette role for each kind of widget, so the role has to be
// chosen first. Line edits and combo boxes use Text, buttons use ButtonText, and the rest, such as
// labels, use WindowText. A check box counts as a button here, so dbConferido is read through
// ButtonText.
QColor textColor(QWidget* w) {
    const auto role = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ? QPalette::Text
                      : qobject_cast<QAbstractButton*>(w)                        ? QPalette::ButtonText
                                                                                 : QPalette::WindowText;
    return w->palette().color(role);
}

// For tests that read what construction has set, such as captions, fonts and page order, and do
// not need typing or focus.
class FormAsBuilt : public WindowTest {
protected:
    void SetUp() override { buildWindow({{"A1", "ARROZ", 2.5}}); }
};

// For tests that depend on the opened window: visibility, layout, keyboard focus and clicks. The
// product is the same as in FormAsBuilt.
class WindowControls : public WindowTest {
protected:
    void SetUp() override { openWindow({{"A1", "ARROZ", 2.5}}); }
};

} // namespace

TEST_F(FormAsBuilt, EveryControlExistsOnItsPageWithItsKindCaptionAndHints) {
    for (const auto& row : kControls) {
        // Adds the control's name to each failure message, without which a failure inside the loop
        // would not say which row it belongs to.
        SCOPED_TRACE(row.name);
        QWidget* control = find(row.name);
        // ASSERT ends the test at the first missing control, because the lines below use the
        // pointer.
        ASSERT_NE(control, nullptr);
        // inherits compares class names with their namespace, so the rows for the program's own
        // widgets must give the full name. A subclass of the expected kind passes too.
        EXPECT_TRUE(control->inherits(row.kind)) << control->metaObject()->className();
        // Any depth counts, so a control inside a group box still belongs to its page.
        EXPECT_TRUE(find(row.page)->isAncestorOf(control));
        const Face face = faceOf(control);
        // The table holds UTF-8, and captions such as ATUALIZAR SITUAÇÃO would not match if they
        // were read in another encoding.
        EXPECT_EQ(face.caption, QString::fromUtf8(row.caption));
        EXPECT_EQ(face.hint, QString::fromUtf8(row.hint));
        EXPECT_EQ(face.textHint, QString::fromUtf8(row.textHint));
    }
}

TEST_F(WindowControls, FieldLabelsNameTheFieldBesideThem) {
    const auto labels = find("tbNFe")->findChildren<QLabel*>();
    for (const auto& [text, field] : kNfeLabels) {
        SCOPED_TRACE(text);
        // Searches by the label's text and takes the first match, so each text in the table has to
        // be unique on the page.
        const auto it = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == text; });
        ASSERT_NE(it, labels.end());
        ASSERT_NE((*it)->buddy(), nullptr);
        EXPECT_EQ((*it)->buddy()->objectName(), field);
        // Positions are relative to the parent widget, so the comparison means something only
        // while label and field share a parent.
        EXPECT_LT((*it)->geometry().right(), (*it)->buddy()->geometry().left()); // on its left
    }
    // The equals sign names no field, so only its presence is checked.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "="; }));
}

TEST_F(WindowControls, EveryRecordBoxIsAnEmptyReadOnlyFieldLabelledWithItsName) {
    // Shared by the two pages with record boxes. With labelled set, each box must also have a
    // label that names it as its buddy; without it, the check ends at the box itself.
    const auto check = [this](const char* page, std::span<const app::RecordField> fields, bool labelled) {
        const auto labels = find(page)->findChildren<QLabel*>();
        for (const auto& [name, field] : fields) {
            SCOPED_TRACE(name);
            QWidget* box = find(name);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(find(page)->isAncestorOf(box));
            // A record box may be a single line or a memo. Both must be empty and read-only, and
            // any other kind of widget counts as a failure.
            if (auto* edit = qobject_cast<QLineEdit*>(box)) {
                EXPECT_TRUE(edit->isReadOnly());
                EXPECT_TRUE(edit->text().isEmpty());
            } else if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) {
                EXPECT_TRUE(memo->isReadOnly());
                EXPECT_TRUE(memo->toPlainText().isEmpty());
            } else {
                ADD_FAILURE() << "not a text box";
            }
            if (!labelled) continue;
            // The field's name is the expected label unless kCompanyLabels has another text for
            // the control. DBEdit31, for example, must read Ente Federativo Responsável.
            QString expected = QString::fromUtf8(field);
            for (const auto& [control, text] : kCompanyLabels)
                if (std::string_view(control) == name) expected = QString::fromUtf8(text);
            // Goes the opposite way from the product labels: it starts at the box and looks for
            // the label whose buddy it is, so a wrong text shows up as a mismatch and not as a
            // missing label.
            const auto it = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->buddy() == box; });
            ASSERT_NE(it, labels.end());
            EXPECT_EQ((*it)->text(), expected);
        }
    };
    check("tbCNPJ", app::companyRecordFields(), true);
    check("tbCPF", app::personRecordFields(), false);
    // The loop above checks whatever the list holds, so a field dropped from the list would pass
    // without this count.
    EXPECT_EQ(app::companyRecordFields().size(), 30u); // 24 named after their field, and six more
    // The grid has no record until a lookup has been made.
    EXPECT_EQ(find<QTableView>("DBGrid2")->model()->rowCount(), 0);
}

TEST_F(FormAsBuilt, FontsWeightsAndColoursAreTheForms) {
    for (const auto& row : kLooks) {
        SCOPED_TRACE(row.name);
        QWidget* control = find(row.name);
        ASSERT_NE(control, nullptr);
        // Qt keeps a font's size either in points or in pixels and gives -1 for the other, so this
        // also checks which unit the control was given.
        if (row.pointSize)
            EXPECT_EQ(control->font().pointSize(), row.pointSize);
        else
            EXPECT_EQ(control->font().pixelSize(), 11);
        EXPECT_EQ(control->font().bold(), row.bold);
        // The platform's own text colour varies between systems, so rows without a colour are not
        // compared.
        if (row.color.isValid()) {
            EXPECT_EQ(textColor(control), row.color);
        }
    }
    // The header's font comes from the model through FontRole, not from a widget, so it cannot be
    // a row in kLooks.
    EXPECT_EQ(
        find<QTableView>("DBGrid1")->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().pointSize(),
        9);
}

TEST_F(FormAsBuilt, TheWindowItsMenuAndItsPages) {
    EXPECT_EQ(window->windowTitle().toStdString(), app::kWindowCaption);
    EXPECT_EQ(find("tbNFe")->palette().color(QPalette::Window), QColor(173, 173, 173));
    EXPECT_EQ(window->font().family(), "Tahoma");
    EXPECT_EQ(window->font().pixelSize(), 11);
    const auto menu = window->menuBar()->actions();
    // Fixes the count first because the items are then read by index.
    ASSERT_EQ(menu.size(), 2); // the form's one item, then the divergence report
    EXPECT_EQ(menu[0]->text(), "Atualizar");
    EXPECT_EQ(menu[0]->objectName(), "Atualizar1");
    EXPECT_EQ(menu[1]->text(), "Divergências");
    EXPECT_EQ(menu[1]->objectName(), "Divergencias1");
    ASSERT_EQ(pages()->count(), 3);
    const char* names[] = {"tbNFe", "tbCNPJ", "tbCPF"};
    const char* captions[] = {"NFe", "Consulta CNPJ", "Consulta CPF"};
    // The order of the pages matters as much as their names: the index must give the same page as
    // in both arrays.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages()->widget(i)->objectName(), names[i]);
        EXPECT_EQ(pages()->tabText(i), captions[i]);
    }
    EXPECT_EQ(pages()->currentIndex(), 0);

    window->centreOnScreen();
    // The frame includes the title bar and borders, and the available area leaves out space
    // reserved by the desktop, so this centre can differ from that of the bare window or the full
    // screen.
    EXPECT_EQ(window->frameGeometry().center(), window->screen()->availableGeometry().center());
}

TEST_F(WindowControls, StartingStateOfTheControls) {
    EXPECT_EQ(window->centralWidget()->size(), QSize(1344, 729)); // the client area below the menu
    EXPECT_TRUE(find("Button2")->isEnabled());                    // the spreadsheet export is offered from the start
    EXPECT_FALSE(find("mXML")->isVisible());
    EXPECT_FALSE(find("dQtdConf")->isVisible());
    // Asked relative to the page, because the CPF page is not the current one and isVisible would
    // be false for every control on it, hidden or not.
    EXPECT_FALSE(find("DBEdit2")->isVisibleTo(find("tbCPF")));
    for (const char* box : {"chApaga", "chInfCpl", "chTdsInf", "chEx", "CheckBox1", "chTrataErro"})
        EXPECT_FALSE(find<QCheckBox>(box)->isChecked()) << box;
    EXPECT_EQ(find<QLineEdit>("edtDefault")->text(), "1");
    // Of the two quantities only the counted one, dbQtdConf, can be typed into; dbQTD is for
    // reading.
    EXPECT_TRUE(find<QLineEdit>("dbID")->isReadOnly());
    EXPECT_TRUE(find<QLineEdit>("dbQTD")->isReadOnly());
    EXPECT_FALSE(find<QLineEdit>("dbQtdConf")->isReadOnly());
    // Only the first word is compared, since the rest of the text follows the balance of the
    // current product.
    EXPECT_EQ(find<QLabel>("lbSaldo")->text().left(5), "SALDO");

    auto* radios = find<app::RadioGroup>("rgXMLs");
    // Index 2 is Nenhum, the last of the choices listed below.
    EXPECT_EQ(radios->selectedIndex(), 2);
    QStringList choices;
    // findChildren gives the children in order, so the comparison covers the order of the choices
    // and not just their texts.
    for (auto* button : radios->findChildren<QAbstractButton*>())
        choices << button->text();
    EXPECT_EQ(choices, (QStringList{"Grava produtos", "Imprime NFes", "Nenhum"}));

    auto* field = find<QComboBox>("cbCampo");
    QStringList items;
    for (int i = 0; i < field->count(); ++i)
        items << field->itemText(i);
    // The empty first item stands for no column chosen.
    EXPECT_EQ(items, (QStringList{"", "nInfCpl", "pNF", "pEAN", "pCOD", "pUND", "pMapa"}));
    EXPECT_TRUE(field->isEditable());
    EXPECT_TRUE(find<QComboBox>("edtParam")->isEditable());
    EXPECT_TRUE(find<QComboBox>("cbbChaves")->isEditable());
    EXPECT_EQ(find<QComboBox>("cbCNPJHistorico")->count(), 1); // the one empty entry of the history

    auto* memo = find<QPlainTextEdit>("Memo1");
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_EQ(find<QPlainTextEdit>("DBMemo3")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Counts the navigator's buttons only; what each one does is not looked at here.
    EXPECT_EQ(find<app::RecordNavigator>("dbnDados")->findChildren<QToolButton*>().size(), 10);
}

TEST_F(WindowControls, MaskedEditsAndTheDatePicker) {
    auto* cnpj = find<QLineEdit>("EditCNPJ");
    // The > turns letters into capitals, and the part after the semicolon sets the character shown
    // in blank positions.
    EXPECT_EQ(cnpj->inputMask(), ">nn.nnn.nnn/nnnn-00;_"); // letters or digits, then two check digits
    EXPECT_EQ(cnpj->text(), "00.000.000/0000-00");
    // Fourteen characters and four separators make 18.
    EXPECT_EQ(cnpj->maxLength(), 18);
    auto* birth = find<QLineEdit>("mkNascimento");
    // In a Qt mask 9 demands a digit and 0 merely permits one, so day and month are required while
    // the year may stay blank.
    EXPECT_EQ(birth->inputMask(), "!99/99/0000;_");
    // displayText is used because text() leaves out the blanks, and the underscores would not be
    // seen.
    EXPECT_EQ(birth->displayText(), "__/__/____");
    EXPECT_EQ(birth->maxLength(), 10);
    showPage("tbCPF");
    focus(birth);
    // Puts the cursor at the first position without selecting anything, so the typing fills the
    // mask from the left.
    birth->home(false);
    // The 1 is taken, the a is dropped, and 3 completes the day; 04 and 1990 then step over the
    // slashes, which gives 13/04/1990.
    QTest::keyClicks(birth, "1a3041990"); // letters are refused, the literals stay
    EXPECT_EQ(birth->text(), "13/04/1990");

    auto* picker = find<QDateEdit>("DatePicker1");
    // A fixed date from the form, not the current day.
    EXPECT_EQ(picker->date(), QDate(2022, 4, 13));
    EXPECT_EQ(picker->displayFormat(), "dd/MM/yyyy");
    // The group's rect and the picker's geometry are both in the group's coordinates, so they can
    // be compared directly.
    const QRect group = picker->parentWidget()->rect();
    EXPECT_FALSE(group.intersects(picker->geometry())); // outside the visible area of its group
}

TEST_F(WindowControls, TheConferredMarkCannotBeChangedByHand) {
    auto* conferred = find<QCheckBox>("dbConferido");
    ASSERT_FALSE(conferred->isChecked());
    // Through the window, as a person clicks: the mark lets the click through to the page beneath.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      conferred->mapTo(window.get(), conferred->rect().center()));
    // The product starts unmarked, so a click that reached the box would show up here as a tick.
    EXPECT_FALSE(conferred->isChecked());
    focus(conferred);
    // Without the focus the Space key would not reach the box, and the check after it would pass
    // for the wrong reason.
    ASSERT_TRUE(conferred->hasFocus());
    QTest::keyClick(conferred, Qt::Key_Space);
    EXPECT_FALSE(conferred->isChecked());
}
