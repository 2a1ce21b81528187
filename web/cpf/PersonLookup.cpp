/*
 * Looks up a person by CPF and birth date and formats the dates around that lookup in the
 * machine's style. The typed date is read by the locale's short format and sent as yyyy-MM-dd,
 * after the digits of the CPF. The answer's person object is kept as JSON, and text() converts a
 * field only when asked.
 */
#include "web/cpf/PersonLookup.h"

#include "web/cnpj/CompanyRecord.h"
#include "web/http/JsonAnswer.h"
#include "web/text/WebText.h"

#include <QDateTime>
#include <stdexcept>

namespace gondar::web {
namespace {

// The first character of a format that is not a pattern letter: the machine's separator.
QChar separatorOf(const QString& format, QChar fallback) {
    // "dd.MM.yyyy" gives the point; a format of letters and spaces alone gives the fallback.
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace()) return c;
    return fallback;
}

PersonRecord personRecordFrom(const nlohmann::ordered_json& answer) {
    // An answer without the person object gives an empty record.
    if (!answer.is_object() || !answer.contains("naturalPerson") || !answer["naturalPerson"].is_object()) return {};
    return {answer["naturalPerson"]};
}

} // namespace

std::string PersonRecord::text(std::string_view field) const {
    const auto found = fields.find(std::string(field));
    if (found == fields.end()) return {};
    // Booleans are handled first because fieldText would give JSON's lower-case true and false.
    if (found->is_boolean()) return found->get<bool>() ? "True" : "False"; // the platform's Boolean text
    return fieldText(*found);
}

std::optional<QDate> birthDate(const std::string& text, const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // "dd/MM/yy" becomes "dd/MM/yyyy", so four typed year digits are read. The check is needed
    // because replace would double a year that already has four letters.
    if (!format.contains("yyyy")) format.replace("yy", "yyyy");
    QString typed = QString::fromStdString(text);
    typed.remove(' ');
    const QDate date = locale.toDate(typed, format);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<std::string> localDateTime(const std::string& iso, const QLocale& locale, const QTimeZone& zone) {
    // An offset in the text is honoured; without one Qt takes the time as local.
    const QDateTime read = QDateTime::fromString(QString::fromStdString(iso), Qt::ISODateWithMs);
    if (!read.isValid()) return std::nullopt;
    const QChar date = separatorOf(locale.dateFormat(QLocale::ShortFormat), '/');
    const QChar time = separatorOf(locale.timeFormat(QLocale::ShortFormat), ':');
    // Only the separators come from the locale; the order is fixed. With "/" and ":",
    // 2024-05-01T12:00:00Z in a zone three hours behind UTC gives "01/05/2024 09:00:00".
    const QString format = QString("dd%1MM%1yyyy HH%2mm%2ss").arg(date).arg(time);
    return read.toTimeZone(zone).toString(format).toStdString();
}

PersonRecord PersonLookup::lookUp(std::string_view typedCpf, const std::string& typedBirthDate,
                                  store::Progress& progress) const {
    const std::string cpf = ApenasNumerosStr(trimmed(typedCpf));
    const auto date = birthDate(typedBirthDate, locale_);
    // The date is checked before the setting is read, so a bad date is reported first and no
    // request is made.
    if (!date) throw std::runtime_error("'" + typedBirthDate + "' is not a valid date");
    const std::string url = joinUrl(settings_.require("UrlApiPessoaFisica"),
                                    cpf + "/" + date->toString("yyyy-MM-dd").trimmed().toStdString());
    return personRecordFrom(getJsonAnswer(http_, {url, "UrlApiPessoaFisica", "CPF", ServerErrors::Refused}, progress));
}

} // namespace gondar::web
