#include "danfe/data/SystemDateText.h"

#include "danfe/data/DateFormat.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace gondar::danfe {

namespace {

QDate qDateOf(const CivilDateTime& civil) { return QDate(civil.year, civil.month, civil.day); }

QTime qTimeOf(const CivilDateTime& civil) { return QTime(civil.hour, civil.minute, civil.second, civil.millisecond); }

// The locale's long time format without its time-zone part: these times carry no zone.
QString longTimeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') continue;
        kept += c;
    }
    return kept.trimmed();
}

} // namespace

std::string TextoDataSistema(double dateTime) {
    if (dateTime == 0.0) return {};
    return QLocale::system().toString(qDateOf(DecodificarDataHora(dateTime)), QLocale::ShortFormat).toStdString();
}

std::string TextoHoraSistema(double dateTime) {
    const QLocale locale = QLocale::system();
    return locale.toString(qTimeOf(DecodificarDataHora(dateTime)), longTimeFormatWithoutZone(locale)).toStdString();
}

std::string TextoDataHoraSistema(double dateTime) {
    if (dateTime == 0.0) return {};
    return TextoDataSistema(dateTime) + " " + TextoHoraSistema(dateTime);
}

} // namespace gondar::danfe
