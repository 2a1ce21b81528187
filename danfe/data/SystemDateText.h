#pragma once
// Dates written the way the system's regional settings write them (a few DANFe texts follow the locale).
#include <string>

namespace gondar::danfe {

// The locale's short date; empty for a date that is not set.
std::string TextoDataSistema(double dateTime);

// The locale's long time format alone.
std::string TextoHoraSistema(double dateTime);

// The locale's short date, a blank and its long time; empty for a date-time that is not set.
std::string TextoDataHoraSistema(double dateTime);

} // namespace gondar::danfe
