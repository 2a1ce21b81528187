/*
 * Looks up the CNPJ in its box, spreads the record over the tab's controls and keeps it for
 * callers of record(). A history entry is first copied into that box, so it takes the same path as
 * a typed one. The page openers read their boxes afresh and need no lookup first.
 */
#include "app/shell/CompanyLookupPresenter.h"

#include "app/shell/LogPanelProgress.h"

#include <algorithm>

namespace gondar::app {
namespace {

constexpr const char* kCnpjBox = "EditCNPJ";
constexpr const char* kHistory = "cbCNPJHistorico";

} // namespace

void CompanyLookupPresenter::lookUp() {
    LogPanelProgress progress(view_);
    record_ = lookup_.lookUp(view_.text(kCnpjBox), progress);
    for (const auto& [control, field] : kCompanyRecordControls)
        view_.setText(control, web::companyField(record_, field));
    if (recordShown) recordShown(record_);
    // Reads dbCapS back from the view, so it must follow the loop that fills it.
    showCapital();

    const std::string typed = view_.text(kCnpjBox);
    auto history = view_.items(kHistory);
    // Compares the text exactly as typed, so one CNPJ entered with and without punctuation makes
    // two entries.
    if (record_.succeeded() && std::find(history.begin(), history.end(), typed) == history.end()) {
        history.push_back(typed);
        view_.setItems(kHistory, history);
    }
}

void CompanyLookupPresenter::lookUpHistoryEntry() {
    view_.setText(kCnpjBox, view_.text(kHistory));
    lookUp();
}

void CompanyLookupPresenter::openCompanyPage() {
    view_.openUrl(lookup_.companyPage(view_.text(kCnpjBox)));
}

void CompanyLookupPresenter::openProcessesPage() {
    view_.openUrl(lookup_.processesPage(view_.text(kCnpjBox)));
}

void CompanyLookupPresenter::openCompanySearch() {
    view_.openUrl(lookup_.searchPage(view_.text("edtBuscarEmpresa")));
}

void CompanyLookupPresenter::showCapital() {
    if (const auto shown = web::capitalDisplay(view_.text("dbCapS"), locale_)) view_.setText("Edit2", *shown);
}

} // namespace gondar::app
