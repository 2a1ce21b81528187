#include "app/ui/NfeTab.h"

#include "app/ui/Controls.h"
#include "app/ui/ProductGrid.h"
#include "app/ui/RadioGroup.h"
#include "app/ui/RecordNavigator.h"

#include <QPlainTextEdit>

namespace gondar::app {
namespace {

const QColor kRed(255, 0, 0);
const QColor kDarkRed(198, 0, 0);
const QColor kGreen(0, 128, 0);
const Look kRedBold12{12, true, kRed};
const Look kRedBold{0, true, kRed};

void buildTopStrip(QWidget* page) {
    auto* logo = makeEdit(page, "edtLogo", {3, 0, 110, 19});
    logo->setPlaceholderText("logo.png");
    logo->setToolTip("Logo da NFe na Pasta Local\n(2 Cliques)");
    makeCheck(page, "chInfCpl", "Inf Comp", {120, 1, 80, 18});
    makeCheck(page, "chTdsInf", "Todas Inf", {200, 1, 80, 18});
    auto* after = new RadioGroup("XMLs Selecionados (Ação ao Terminar)", {"Grava produtos", "Imprime NFes", "Nenhum"}, page);
    after->setObjectName("rgXMLs");
    after->setGeometry(290, 0, 520, 20);
    after->setSelectedIndex(2);
}

void buildSearchRow(QWidget* group) {
    auto* erase = makeCheck(group, "chApaga", "Apagar xmls", {8, 20, 90, 22});
    erase->setToolTip("Apagar XMLs no destino");
    auto* search = makeEdit(group, "Edit1", {100, 16, 330, 28}, {12});
    search->setPlaceholderText("Pesquisar Descricao, EAN, COD");
    auto* field = makeDropDown(group, "cbCampo", {436, 18, 100, 24});
    field->addItems({"", "nInfCpl", "pNF", "pEAN", "pCOD", "pUND", "pMapa"});
    field->setCurrentIndex(-1);
    field->lineEdit()->setPlaceholderText("Campo");
    makeLabel(group, "=", {540, 20, 10, 20});
    auto* param = makeDropDown(group, "edtParam", {552, 18, 140, 24});
    param->lineEdit()->setPlaceholderText("nf, mapa, etc");
    makeLabel(group, "lbQTD", {700, 20, 150, 20}, {10, true, kDarkRed}, "lbQTD");
    makeButton(group, "btnProcessarXMLs", "Carregar Produtos (XML)", {858, 16, 150, 28}, "Ler XMLs Selecionados");
    makeButton(group, "btnXMLs", "Selecionar XMLs", {1012, 16, 110, 28});
    makeButton(group, "Button2", "Excel", {1126, 16, 70, 28}, "Exportar para XLS")->setEnabled(false);
    makeButton(group, "Button4", "Apagar Tudo", {1200, 16, 120, 28},
               "Preencher\nCampo e parametro para apagar especificos.");
}

void buildSearchGroup(QWidget* page) {
    auto* group = makeGroup(page, "GroupBox1", "PESQUISAR PRODUTOS", {3, 20, 1328, 333});
    buildSearchRow(group);
    auto* grid = new ProductGrid(group);
    grid->setGeometry(6, 50, 1316, 277);
    auto* xml = new QPlainTextEdit(group);
    xml->setObjectName("mXML");
    xml->setGeometry(760, 50, 562, 277);
    xml->setTabChangesFocus(true);
    xml->hide();
}

void buildDetailFields(QWidget* page) {
    makeLabel(page, "MAPA:", {5, 362, 40, 20});
    makeEdit(page, "dbMapa", {48, 358, 120, 28}, kRedBold12);
    makeLabel(page, "DESCRICAO", {176, 362, 64, 20});
    makeEdit(page, "DBEdit3", {244, 358, 294, 28}, kRedBold12);
    makeLabel(page, "COD", {5, 394, 40, 20});
    makeEdit(page, "DBEdit1", {48, 392, 110, 22});
    makeLabel(page, "EAN", {166, 394, 30, 20});
    makeEdit(page, "DBEdit4", {196, 392, 150, 22}, kRedBold);
    makeLabel(page, "UND", {354, 394, 30, 20});
    makeEdit(page, "DBEdit8", {384, 392, 56, 22}, kRedBold);
    makeEdit(page, "dbID", {446, 392, 92, 22})->setReadOnly(true);
    makeLabel(page, "N. NF", {5, 420, 40, 20});
    makeEdit(page, "DBEdit5", {48, 418, 110, 22});
    makeLabel(page, "VAL UNIT", {166, 420, 56, 20});
    makeEdit(page, "DBEdit10", {224, 418, 122, 22}, {10, true});
    makeLabel(page, "VAL TOTAL", {354, 420, 62, 20});
    makeEdit(page, "DBEdit9", {418, 418, 120, 22}, {10, true});
    makeLabel(page, "QTD", {5, 452, 40, 20});
    makeEdit(page, "dbQTD", {48, 446, 110, 30}, kRedBold12)->setReadOnly(true);
    makeLabel(page, "QTD DEFAULT", {166, 452, 80, 20});
    auto* quantity = makeEdit(page, "edtDefault", {250, 446, 96, 30}, {12, true});
    quantity->setText("1");
    quantity->setPlaceholderText("QTD DEFAULT");
    makeLabel(page, "QTD CONF", {5, 486, 60, 20});
    makeEdit(page, "dbQtdConf", {68, 480, 110, 30}, kRedBold12)->setMouseTracking(true);
    makeEdit(page, "dQtdConf", {0, 0, 10, 10})->hide();
    makeCheck(page, "dbConferido", "CONFERIDO ?", {190, 484, 170, 24}, kRedBold12);
    makeLabel(page, "SALDO", {5, 516, 533, 30}, {12, true, kGreen}, "lbSaldo");
    auto* navigator = new RecordNavigator(page);
    navigator->setGeometry(5, 552, 300, 28);
    makeCheck(page, "chTrataErro", "Trata Erro REL", {5, 600, 110, 22});
    makeButton(page, "Button11", "Button11", {120, 598, 80, 26});
    makeButton(page, "Button12", "Button12", {206, 598, 80, 26});
}

void buildChecagem(QWidget* page) {
    makeButton(page, "btnImpNotas", "Imprimir Varias NFEs (XML)", {544, 358, 190, 28});
    auto* group = makeGroup(page, "GroupBox2", "CHECAGEM", {544, 407, 190, 222});
    const char* names[] = {"spdChecar",    "SpeedButton1", "SpeedButton2", "SpeedButton3",
                           "SpeedButton4", "SpeedButton5", "SpeedButton6"};
    const char* captions[] = {"CHECAR",           "CONFERIDOS OK",     "NAO CONFERIDOS",  "QTD MENOR (FALTA)",
                              "QTD MAIOR (SOBRA)", "NAO VEIO(0 UND)", "ATUALIZAR SITUAÇÃO"};
    for (int i = 0; i < 7; ++i) makeFlatButton(group, names[i], captions[i], {6, 18 + i * 25, 178, 24});
    makeButton(group, "btn1", "Total Prod.", {6, 193, 178, 24});
}

void buildTools(QWidget* page) {
    auto* group = makeGroup(page, "GroupBox3", "TOOLS", {741, 408, 168, 272});
    const char* flat[][2] = {{"SpeedButton7", "BACKUP"}, {"SpeedButton8", "RESTAURAR BACKUP"},
                             {"SpeedButton9", "NFe's atendidas"}};
    for (int i = 0; i < 3; ++i) makeFlatButton(group, flat[i][0], flat[i][1], {4, 16 + i * 23, 160, 22});
    const QString noValue = "Imprimir NFe Sem Valor Fiscal";
    makeButton(group, "Button1", "Gerar XML", {4, 86, 160, 22});
    makeButton(group, "Button3", "Imprimir NFe (by xml)", {4, 109, 160, 22}, noValue);
    makeButton(group, "Button6", "Baixar XML", {4, 132, 110, 22}, noValue);
    makeCheck(group, "chEx", "Site", {118, 132, 46, 22});
    makeButton(group, "Button7", "Baixar Varias NFe's", {4, 155, 160, 22}, "Baixar NFe's pela chave");
    applyLook(makeButton(group, "Button9", "Baixar XML Meu danfe", {4, 178, 160, 22}, noValue), {0, true});
    applyLook(makeButton(group, "Button10", "Checar NFe Meu danfe", {4, 201, 160, 22}, noValue), {0, true});
    makeCheck(group, "CheckBox1", "Ver XML", {4, 226, 160, 22});
}

void buildKeysAndLog(QWidget* page) {
    auto* keys = makeDropDown(page, "cbbChaves", {914, 359, 340, 22});
    keys->setToolTip("Adicione a chave, pressione ENTER");
    keys->lineEdit()->setPlaceholderText("Chave NFe's");
    makeButton(page, "btnClear", "Clear", {1258, 358, 76, 24});
    auto* group = makeGroup(page, "GroupBox4", "LOGs:", {914, 383, 422, 243});
    auto* log = new QPlainTextEdit(group);
    log->setObjectName("Memo1");
    log->setGeometry(4, 16, 414, 223);
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    log->setTabChangesFocus(true);
    makeButton(page, "Button5", "Limpar", {914, 630, 76, 24});
}

} // namespace

void buildNfeTab(QWidget* page) {
    buildTopStrip(page);
    buildSearchGroup(page);
    buildDetailFields(page);
    buildChecagem(page);
    buildTools(page);
    buildKeysAndLog(page);
}

} // namespace gondar::app
