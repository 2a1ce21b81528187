#pragma once
// The tab "Consulta CPF": the lookup into the boxes of the person record, the status colour and the creation
// time in local time.
#include "app/shell/RecordField.h"
#include "app/shell/View.h"
#include "web/cpf/PersonLookup.h"

#include <QLocale>
#include <QTimeZone>

namespace gondar::app {

// The controls of the tab that show one field of the person record, and the field each one shows.
inline constexpr RecordField kPersonRecordControls[] = {
    {"DBEdit35", "name"},
    {"DBEdit14", "status"},
    {"DBEdit29", "federalTaxNumber"},
    {"DBEdit2", "createdOn"},
};

inline constexpr app::Rgb kRegularColour{0, 128, 0};
inline constexpr app::Rgb kIrregularColour{255, 0, 0};

class PersonLookupPresenter {
public:
    PersonLookupPresenter(const web::PersonLookup& lookup, app::View& view, QLocale locale,
                          QTimeZone zone = QTimeZone::systemTimeZone())
        : lookup_(lookup), view_(view), locale_(std::move(locale)), zone_(std::move(zone)) {}

    // btnConsCPF, and Enter in mkNascimento: the record of edtCPF and mkNascimento into its boxes; a failed
    // lookup leaves record and boxes as they were.
    void lookUp();
    // DBEdit14 change: green for exactly "Regular", red for anything else.
    void showStatusColour();
    // DBEdit2 change: createdOn in local time into edtDataHora; emptied when unreadable.
    void showCreationTime();

    const web::PersonRecord& record() const { return record_; }

private:
    const web::PersonLookup& lookup_;
    app::View& view_;
    QLocale locale_;
    QTimeZone zone_;
    web::PersonRecord record_;
};

} // namespace gondar::app
