#include "app/ui/CnpjTab.h"

#include "app/ui/Controls.h"

#include <QFrame>

namespace gondar::app {

void buildCnpjTab(QWidget* page) {
    auto* panel = new QFrame(page);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setGeometry(3, 3, 1330, 70);
    makeLabel(panel, "Digite o CNPJ:", {8, 24, 100, 22}, {10});
    auto* cnpj = makeEdit(panel, "EditCNPJ", {110, 14, 260, 40}, {20});
    cnpj->setInputMask("00.000.000/0000-00;_");
    cnpj->setMaxLength(18);
    makeButton(panel, "ButBuscar", "Consultar", {378, 14, 120, 40})->setFont(QFont(panel->font().family(), 12));
    makeButton(panel, "BitBtn1", "Online", {504, 14, 100, 40})->setFont(QFont(panel->font().family(), 12));
    makeButton(panel, "btnProcessos", "Processos", {610, 14, 110, 40})->setFont(QFont(panel->font().family(), 12));
    auto* history = makeDropDown(panel, "cbCNPJHistorico", {728, 14, 330, 40}, {20});
    history->lineEdit()->setPlaceholderText("HISTORICO CNPJ");
    auto* company = makeEdit(panel, "edtBuscarEmpresa", {1066, 14, 170, 24});
    company->setPlaceholderText("Buscar Empresa");
    makeButton(panel, "Button8", "Buscar", {1240, 14, 80, 24});
}

} // namespace gondar::app
