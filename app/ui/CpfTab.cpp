#include "app/ui/CpfTab.h"

#include "app/shell/PersonLookupPresenter.h"
#include "app/ui/Controls.h"
#include "app/ui/DatePicker.h"
#include "app/ui/TabOrder.h"

namespace gondar::app {
namespace {

const Look kInput{20};
const Look kResult{15};

void buildSearchGroup(QWidget* page) {
    auto* group = makeGroup(page, "GroupBox5", "Busca CPF", {3, 16, 294, 137});
    makeEdit(group, "edtCPF", {8, 18, 278, 38}, kInput)->setPlaceholderText("CPF");
    auto* birth = makeMaskedEdit(group, "mkNascimento", "!99/99/0000;_", "  /  /    ", {8, 59, 180, 38}, kInput);
    birth->setMaxLength(10);
    birth->setPlaceholderText("Nascimento");
    // Only a step of the birth-date conversion: it lies beyond the group's right edge, out of sight.
    auto* picker = new DatePicker(QDate(2022, 4, 13), group);
    picker->setObjectName("DatePicker1");
    picker->setDisplayFormat("dd/MM/yyyy");
    picker->setGeometry(310, 59, 100, 22);
    makeButton(group, "btnConsCPF", "Consultar", {8, 101, 278, 28});
}

void buildResultGroup(QWidget* page) {
    auto* group = makeGroup(page, "GroupBox6", "RESULTADO", {3, 166, 542, 155});
    // The person record exists only once a lookup has filled it; until then its boxes show nothing.
    makeEdit(group, "DBEdit14", {8, 22, 200, 32}, kResult)->setReadOnly(true);
    makeEdit(group, "DBEdit29", {214, 22, 320, 32}, kResult)->setReadOnly(true);
    makeEdit(group, "DBEdit35", {8, 60, 526, 32}, kResult)->setReadOnly(true);
    auto* createdOn = makeEdit(group, "DBEdit2", {0, 0, 10, 10});
    createdOn->setReadOnly(true);
    createdOn->hide();
    makeEdit(group, "edtDataHora", {8, 98, 300, 32}, kResult)->setPlaceholderText("Data e Hora");
}

} // namespace

std::span<const RecordField> personRecordFields() {
    return kPersonRecordControls;
}

void buildCpfTab(QWidget* page) {
    buildSearchGroup(page);
    buildResultGroup(page);
    setPageTabOrder(page, {"edtCPF", "mkNascimento", "DatePicker1", "btnConsCPF", "DBEdit14", "DBEdit29", "DBEdit35",
                           "edtDataHora"});
}

} // namespace gondar::app
