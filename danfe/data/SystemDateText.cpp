/*
 * Writes dates and times in the locale's own formats, short for dates and long for times. The
 * numeric value is decoded into parts, these become a QDate or QTime, and QLocale produces the
 * text.
 */
#include "danfe/data/SystemDateText.h"

#include "nfe/model/DateTime.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace gondar::danfe {

namespace {

QDate qDateOf(const nfe::DateTimeParts& parts) {
    return QDate(parts.year, parts.month, parts.day);
}

QTime qTimeOf(const nfe::DateTimeParts& parts) {
    return QTime(parts.hour, parts.minute, parts.second, parts.millisecond);
}

// The locale's long time format without its time-zone part: these times carry no zone.
QString longTimeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        // Quoted text in a Qt format is literal, so a 't' inside it stays, and so do the quotes
        // that protect it. "HH:mm:ss t" loses the 't' here and the leftover space in the trim.
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') continue;
        kept += c;
    }
    return kept.trimmed();
}

} // namespace

std::string TextoDataSistema(nfe::TDateTime dateTime, const QLocale& locale) {
    if (dateTime == 0.0) return {};
    return locale.toString(qDateOf(nfe::decodeDateTime(dateTime)), QLocale::ShortFormat).toStdString();
}

std::string TextoHoraSistema(nfe::TDateTime dateTime, const QLocale& locale) {
    return locale.toString(qTimeOf(nfe::decodeDateTime(dateTime)), longTimeFormatWithoutZone(locale)).toStdString();
}

std::string TextoDataHoraSistema(nfe::TDateTime dateTime, const QLocale& locale) {
    // TextoDataSistema alone would return an empty date, leaving a space and a time behind.
    if (dateTime == 0.0) return {};
    return TextoDataSistema(dateTime, locale) + " " + TextoHoraSistema(dateTime, locale);
}

} // namespace gondar::danfe
