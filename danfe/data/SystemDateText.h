#pragma once
// Dates written the way the system's regional settings write them (a few DANFe texts follow the locale). The
// locale is handed in, never read from the process, so the same document prints the same under any environment.
#include "nfe/model/DateTime.h"

#include <QLocale>
#include <string>

namespace gondar::danfe {

// The locale's short date; empty for a date that is not set.
std::string TextoDataSistema(nfe::TDateTime dateTime, const QLocale& locale);

// The locale's long time format alone.
std::string TextoHoraSistema(nfe::TDateTime dateTime, const QLocale& locale);

// The locale's short date, a blank and its long time; empty for a date-time that is not set.
std::string TextoDataHoraSistema(nfe::TDateTime dateTime, const QLocale& locale);

} // namespace gondar::danfe
