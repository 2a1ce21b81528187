/*
 * Turns typed text into CNPJ characters and builds from them either a request for the company
 * record or the address of a page to open. Each address starts from a required setting, so an
 * unset one stops the call before anything is sent. The JSON answer goes straight to
 * companyRecordFrom. The capital is formatted separately, from text alone.
 */
#include "web/cnpj/CompanyLookup.h"

#include "nfe/key/KeyCharacters.h"
#include "web/http/JsonAnswer.h"
#include "web/text/WebText.h"

#include <QRegularExpression>

namespace gondar::web {
namespace {

std::string cnpjCharacters(std::string_view typed) {
    return nfe::keyCharactersOf(typed); // letters too: the alphanumeric CNPJ
}

} // namespace

std::optional<std::string> capitalDisplay(const std::string& text, const QLocale& locale) {
    // "1000.50" becomes "1000,50" and passes the pattern, while "1.234,56" becomes "1,234,56",
    // whose two commas give no amount.
    QString amount = QString::fromStdString(text).replace('.', ',').trimmed();
    static const QRegularExpression decimalComma(R"(^[-+]?\d+(,\d*)?$)");
    if (!decimalComma.match(amount).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = amount.replace(',', '.').toDouble(&ok);
    if (!ok) return std::nullopt;
    QString shown = locale.toCurrencyString(value, locale.currencySymbol(), 2);
    // Locales may put no-break spaces between symbol and digits; plain spaces replace them.
    shown.replace(QChar(0x00A0), ' ').replace(QChar(0x202F), ' ');
    return shown.toStdString();
}

CompanyRecord CompanyLookup::lookUp(std::string_view typedCnpj, store::Progress& progress) const {
    const std::string url = joinUrl(settings_.require("UrlApiCNPJ"), "v1/cnpj/" + cnpjCharacters(typedCnpj));
    return companyRecordFrom(getJsonAnswer(http_, {url, "UrlApiCNPJ", "CNPJ", ServerErrors::Answer}, progress));
}

std::string CompanyLookup::companyPage(std::string_view typedCnpj) const {
    // The CNPJ is appended as it is, so the setting must already end in its separator.
    return settings_.require("UrlPaginaEmpresaCNPJ") + cnpjCharacters(typedCnpj);
}

std::string CompanyLookup::processesPage(std::string_view typedCnpj) const {
    return withQueryValue(settings_.require("UrlPaginaProcessos"), "q", cnpjCharacters(typedCnpj));
}

std::string CompanyLookup::searchPage(std::string_view typedText) const {
    return withQueryValue(settings_.require("UrlPaginaBuscaEmpresa"), "s", typedText);
}

} // namespace gondar::web
