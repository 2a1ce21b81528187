#pragma once
// The tab "Consulta CNPJ": the lookup into the boxes of the company record, the CNPJ history, the three page
// openers and the capital in the machine's currency format.
#include "app/shell/RecordField.h"
#include "app/shell/View.h"
#include "web/cnpj/CompanyLookup.h"

#include <QLocale>
#include <functional>

namespace gondar::app {

// The controls of the tab that show one field of the company record, and the field each one shows.
inline constexpr RecordField kCompanyRecordControls[] = {
    {"db_nome", "nome"},
    {"db_fantasia", "fantasia"},
    {"DBMemo3", "atividade_principal"},
    {"db_tipo", "tipo"},
    {"db_abertura", "abertura"},
    {"db_ultima_atualizacao", "ultima_atualizacao"},
    {"db_data_situacao", "data_situacao"},
    {"db_porte", "porte"},
    {"dbCapS", "capital_social"},
    {"db_telefone", "telefone"},
    {"db_email", "email"},
    {"db_motivo_situacao", "motivo_situacao"},
    {"db_extra", "extra"},
    {"db_data_situacao_especial", "data_situacao_especial"},
    {"db_situacao_especial", "situacao_especial"},
    {"db_billing", "billing"},
    {"db_situacao", "situacao"},
    {"dbStatus", "status"},
    {"db_cnpj", "cnpj"},
    {"db_logradouro", "logradouro"},
    {"db_numero", "numero"},
    {"db_bairro", "bairro"},
    {"db_cep", "cep"},
    {"db_municipio", "municipio"},
    {"db_uf", "uf"},
    {"db_complemento", "complemento"},
    {"DBEdit31", "efr"},
    {"db_natureza_juridica", "natureza_juridica"},
    {"DBMemo2", "atividades_secundarias"},
    {"DBMemo1", "qsa"},
};

class CompanyLookupPresenter {
public:
    CompanyLookupPresenter(const web::CompanyLookup& lookup, app::View& view, QLocale locale)
        : lookup_(lookup), view_(view), locale_(std::move(locale)) {}

    // Shows the whole record where the view has no single control for it (the grid DBGrid2).
    std::function<void(const web::CompanyRecord&)> recordShown;

    // ButBuscar, and Enter in EditCNPJ: the record into its boxes; a successful lookup joins the history once,
    // as typed. A failed one leaves record, boxes and history as they were.
    void lookUp();
    // cbCNPJHistorico select: the chosen entry into EditCNPJ, then its lookup.
    void lookUpHistoryEntry();
    void openCompanyPage();   // "Online"
    void openProcessesPage(); // "Processos"
    void openCompanySearch(); // "Buscar"
    // dbCapS change: the capital in the machine's currency into Edit2; Edit2 keeps its text when it is no amount.
    void showCapital();

    const web::CompanyRecord& record() const { return record_; }

private:
    const web::CompanyLookup& lookup_;
    app::View& view_;
    QLocale locale_;
    web::CompanyRecord record_;
};

} // namespace gondar::app
