#include "web/cpf/PersonLookup.h"

#include "web/cnpj/CompanyRecord.h"
#include "web/http/ClearTextWarning.h"
#include "web/http/Requests.h"
#include "web/text/AnswerJson.h"
#include "web/text/AnswerText.h"
#include "web/text/WebText.h"

#include <QDateTime>

namespace gondar::web {
namespace {

constexpr std::pair<const char*, const char*> kPersonControls[] = {
    {"DBEdit35", "name"}, {"DBEdit14", "status"}, {"DBEdit29", "federalTaxNumber"}, {"DBEdit2", "createdOn"}};

// The first character of a format that is not a pattern letter: the machine's separator.
QChar separatorOf(const QString& format, QChar fallback) {
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace()) return c;
    return fallback;
}

// A Boolean field shows as the platform's Boolean text.
std::string shownText(const nlohmann::ordered_json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return fieldText(value);
}

PersonRecord personRecordFrom(const std::string& body) {
    nlohmann::ordered_json answer = answerJson(body, "CPF");
    // An answer without the person object shows an empty record.
    if (!answer.is_object() || !answer.contains("naturalPerson") || !answer["naturalPerson"].is_object())
        return PersonRecord::object();
    return answer["naturalPerson"];
}

} // namespace

std::optional<QDate> birthDate(const std::string& text, const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains("yyyy")) format.replace("yy", "yyyy");
    QString typed = QString::fromStdString(text);
    typed.remove(' ');
    const QDate date = locale.toDate(typed, format);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<std::string> localDateTime(const std::string& iso, const QLocale& locale, const QTimeZone& zone) {
    const QDateTime read = QDateTime::fromString(QString::fromStdString(iso), Qt::ISODateWithMs);
    if (!read.isValid()) return std::nullopt;
    const QChar date = separatorOf(locale.dateFormat(QLocale::ShortFormat), '/');
    const QChar time = separatorOf(locale.timeFormat(QLocale::ShortFormat), ':');
    const QString format = QString("dd%1MM%1yyyy HH%2mm%2ss").arg(date).arg(time);
    return read.toTimeZone(zone).toString(format).toStdString();
}

void PersonLookup::btnConsCPFClick() {
    const std::string cpf = ApenasNumerosStr(trimmed(view_.text("edtCPF")));
    const std::string typedDate = view_.text("mkNascimento");
    const auto date = birthDate(typedDate, locale_);
    if (!date) throw std::runtime_error("'" + typedDate + "' is not a valid date");
    const std::string url = joinUrl(settings_.require("UrlApiPessoaFisica"),
                                    cpf + "/" + date->toString("yyyy-MM-dd").trimmed().toStdString());
    warnWhenInClear(view_, url, "UrlApiPessoaFisica");
    const HttpResponse answer = sendBusy(http_, view_, {"GET", url, kJsonAcceptHeaders, {}});
    if (answer.status >= 500)
        throw std::runtime_error("O serviço de CPF respondeu " + std::to_string(answer.status) + ": " +
                                 answerExcerpt(answer.body, 200));
    record_ = personRecordFrom(answer.body);
    for (const auto& [control, field] : kPersonControls)
        view_.setText(control, record_.contains(field) ? shownText(record_[field]) : std::string());
    dbEdit14Change();
    dbEdit2Change();
}

void PersonLookup::dbEdit14Change() {
    const bool regular = view_.text("DBEdit14") == "Regular";
    view_.setFontColor("DBEdit14", regular ? store::Rgb{0, 128, 0} : store::Rgb{255, 0, 0});
}

void PersonLookup::dbEdit2Change() {
    // An unreadable time is not reported; the box is emptied rather than left showing another person's time.
    view_.setText("edtDataHora", localDateTime(view_.text("DBEdit2"), locale_, zone_).value_or(""));
}

} // namespace gondar::web
