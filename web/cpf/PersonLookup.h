#pragma once
// The CPF lookup: the birth date read through the machine's short date, the person record of a CPF and birth
// date, and the creation time in local time.
#include "store/progress/Progress.h"
#include "store/workspace/Settings.h"
#include "web/http/HttpClient.h"

#include <QDate>
#include <QLocale>
#include <QTimeZone>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace gondar::web {

// The fields of the object under "naturalPerson", each typed by its JSON value alone; empty when the answer has
// no such object.
struct PersonRecord {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();

    // A field as a box shows it: text as itself, numbers as JSON text, Booleans as "True" or "False"; empty when
    // the record has no such field.
    std::string text(std::string_view field) const;
    bool empty() const { return fields.empty(); }
    // The status as the lookup reports it: exactly "Regular" is a regular CPF.
    bool regular() const { return text("status") == "Regular"; }
};

class PersonLookup {
public:
    PersonLookup(const store::Settings& settings, HttpClient& http, QLocale locale)
        : settings_(settings), http_(http), locale_(std::move(locale)) {}

    // The record of the CPF a text holds (its digits) born on the date typed in the machine's short format; a
    // plain http address is warned of through the progress. Throws std::runtime_error "'<typed>' is not a valid
    // date" before anything is sent, TransportError without an answer, and std::runtime_error for a server error
    // (500 or above), an answer that is no JSON or one that nests too deep.
    PersonRecord lookUp(std::string_view typedCpf, const std::string& typedBirthDate, store::Progress& progress) const;

private:
    const store::Settings& settings_;
    HttpClient& http_;
    QLocale locale_;
};

// The date of a masked birth-date text in the machine's short date format (years always with four digits);
// none when it is not a valid date.
std::optional<QDate> birthDate(const std::string& text, const QLocale& locale);

// An ISO 8601 date-time as "DD/MM/YYYY HH:MM:SS" in the zone, with the machine's separators; none when unreadable.
std::optional<std::string> localDateTime(const std::string& iso, const QLocale& locale, const QTimeZone& zone);

} // namespace gondar::web
