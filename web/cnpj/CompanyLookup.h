#pragma once
// The CNPJ lookup: the company record of a typed CNPJ, the addresses of the three company pages, and the capital
// in the machine's currency format.
#include "store/progress/Progress.h"
#include "store/workspace/Settings.h"
#include "web/cnpj/CompanyRecord.h"
#include "web/http/HttpClient.h"

#include <QLocale>
#include <optional>
#include <string>
#include <string_view>

namespace gondar::web {

class CompanyLookup {
public:
    CompanyLookup(const store::Settings& settings, HttpClient& http) : settings_(settings), http_(http) {}

    // The record of the CNPJ a text holds (its digits and letters: the alphanumeric CNPJ), a server error's body
    // read like any other answer; a plain http address is warned of through the progress. Throws
    // TransportError without an answer and std::runtime_error for an answer that is no JSON object or nests too
    // deep.
    CompanyRecord lookUp(std::string_view typedCnpj, store::Progress& progress) const;

    std::string companyPage(std::string_view typedCnpj) const;   // "Online"
    std::string processesPage(std::string_view typedCnpj) const; // "Processos"
    std::string searchPage(std::string_view typedText) const;    // "Buscar": the text as typed, encoded

private:
    const store::Settings& settings_;
    HttpClient& http_;
};

// The capital as the machine shows money with 2 decimals: every "." read as the decimal comma, no thousands
// separators; none when the text is no amount.
std::optional<std::string> capitalDisplay(const std::string& text, const QLocale& locale);

} // namespace gondar::web
