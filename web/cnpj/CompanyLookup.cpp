#include "web/cnpj/CompanyLookup.h"

#include "nfe/key/KeyCharacters.h"
#include "web/http/ClearTextWarning.h"
#include "web/http/Requests.h"
#include "web/text/WebText.h"

#include <QRegularExpression>
#include <algorithm>

namespace gondar::web {
namespace {

constexpr const char* kHistory = "cbCNPJHistorico";

} // namespace

std::optional<std::string> capitalDisplay(const std::string& text, const QLocale& locale) {
    QString amount = QString::fromStdString(text).replace('.', ',').trimmed();
    static const QRegularExpression decimalComma(R"(^[-+]?\d+(,\d*)?$)");
    if (!decimalComma.match(amount).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = amount.replace(',', '.').toDouble(&ok);
    if (!ok) return std::nullopt;
    QString shown = locale.toCurrencyString(value, locale.currencySymbol(), 2);
    shown.replace(QChar(0x00A0), ' ').replace(QChar(0x202F), ' ');
    return shown.toStdString();
}

std::string CompanyLookup::cnpjDigits() const {
    return nfe::keyCharactersOf(view_.text("EditCNPJ")); // letters too: the alphanumeric CNPJ
}

void CompanyLookup::butBuscarClick() {
    const std::string url = joinUrl(settings_.require("UrlApiCNPJ"), "v1/cnpj/" + cnpjDigits());
    warnWhenInClear(view_, url, "UrlApiCNPJ");
    const HttpResponse answer = sendBusy(http_, view_, {"GET", url, kJsonAcceptHeaders, {}});
    record_ = companyRecordFrom(answer.body); // a server error's body is shown like any other answer
    for (const auto& [control, field] : kCompanyControls)
        view_.setText(control, record_[std::string(field)].get<std::string>());
    if (recordShown) recordShown(record_);
    dbCapSChange();

    const std::string typed = view_.text("EditCNPJ");
    auto history = view_.items(kHistory);
    if (record_["status"] == "OK" && std::find(history.begin(), history.end(), typed) == history.end()) {
        history.push_back(typed);
        view_.setItems(kHistory, history);
    }
}

void CompanyLookup::cbCNPJHistoricoSelect() {
    view_.setText("EditCNPJ", view_.text(kHistory));
    butBuscarClick();
}

void CompanyLookup::bitBtn1Click() {
    view_.openUrl(settings_.require("UrlPaginaEmpresaCNPJ") + cnpjDigits());
}

void CompanyLookup::btnProcessosClick() {
    view_.openUrl(withQueryValue(settings_.require("UrlPaginaProcessos"), "q", cnpjDigits()));
}

void CompanyLookup::button8Click() {
    view_.openUrl(withQueryValue(settings_.require("UrlPaginaBuscaEmpresa"), "s", view_.text("edtBuscarEmpresa")));
}

void CompanyLookup::dbCapSChange() {
    if (const auto shown = capitalDisplay(view_.text("dbCapS"), locale_)) view_.setText("Edit2", *shown);
}

} // namespace gondar::web
