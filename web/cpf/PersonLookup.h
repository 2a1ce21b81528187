#pragma once
// The tab "Consulta CPF": the birth date read through the machine's short date, the lookup into the person
// record, the status colour and the creation time in local time.
#include "store/view/View.h"
#include "web/http/HttpClient.h"
#include "web/settings/WebSettings.h"

#include <QDate>
#include <QLocale>
#include <QTimeZone>
#include <nlohmann/json.hpp>
#include <optional>

namespace gondar::web {

// The fields of the object under "naturalPerson", typed by their JSON values.
using PersonRecord = nlohmann::ordered_json;

class PersonLookup {
public:
    PersonLookup(const WebSettings& settings, HttpClient& http, store::View& view, QLocale locale,
                 QTimeZone zone = QTimeZone::systemTimeZone())
        : settings_(settings), http_(http), view_(view), locale_(std::move(locale)), zone_(std::move(zone)) {}

    void btnConsCPFClick(); // also Enter in mkNascimento
    void dbEdit14Change();  // the status colour
    void dbEdit2Change();   // createdOn in local time

    const PersonRecord& record() const { return record_; }

private:
    const WebSettings& settings_;
    HttpClient& http_;
    store::View& view_;
    QLocale locale_;
    QTimeZone zone_;
    PersonRecord record_ = PersonRecord::object();
};

// The date of a masked birth-date text in the machine's short date format (years always with four digits);
// none when it is not a valid date.
std::optional<QDate> birthDate(const std::string& text, const QLocale& locale);

// An ISO 8601 date-time as "DD/MM/YYYY HH:MM:SS" in the zone, with the machine's separators; none when unreadable.
std::optional<std::string> localDateTime(const std::string& iso, const QLocale& locale, const QTimeZone& zone);

} // namespace gondar::web
