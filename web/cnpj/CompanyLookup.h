#pragma once
// The tab "Consulta CNPJ": the lookup into the company record, the CNPJ history, the three page openers and
// the capital in the machine's currency format.
#include "store/view/View.h"
#include "web/cnpj/CompanyRecord.h"
#include "web/http/HttpClient.h"
#include "web/settings/WebSettings.h"

#include <QLocale>
#include <functional>
#include <optional>

namespace gondar::web {

class CompanyLookup {
public:
    CompanyLookup(const WebSettings& settings, HttpClient& http, store::View& view, QLocale locale)
        : settings_(settings), http_(http), view_(view), locale_(std::move(locale)) {}

    // Shows the whole record where the view has no single control for it (the grid).
    std::function<void(const CompanyRecord&)> recordShown;

    void butBuscarClick(); // also Enter in EditCNPJ
    void cbCNPJHistoricoSelect();
    void bitBtn1Click();      // "Online"
    void btnProcessosClick(); // "Processos"
    void button8Click();      // "Buscar"
    void dbCapSChange();

    const CompanyRecord& record() const { return record_; }

private:
    std::string cnpjDigits() const;

    const WebSettings& settings_;
    HttpClient& http_;
    store::View& view_;
    QLocale locale_;
    CompanyRecord record_ = CompanyRecord::object();
};

// The capital as the machine shows money with 2 decimals: every "." read as the decimal comma, no thousands
// separators; none when the text is no amount.
std::optional<std::string> capitalDisplay(const std::string& text, const QLocale& locale);

} // namespace gondar::web
