#pragma once
// Dates written the way the system's regional settings write them (a few DANFe texts follow the locale).
#include "nfe/model/DateTime.h"

#include <string>

namespace gondar::danfe {

// The locale's short date; empty for a date that is not set.
std::string TextoDataSistema(nfe::TDateTime dateTime);

// The locale's long time format alone.
std::string TextoHoraSistema(nfe::TDateTime dateTime);

// The locale's short date, a blank and its long time; empty for a date-time that is not set.
std::string TextoDataHoraSistema(nfe::TDateTime dateTime);

} // namespace gondar::danfe
