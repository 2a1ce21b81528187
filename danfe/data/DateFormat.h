#pragma once
// Dates of the DANFe. Dates arrive as day counts since 1899-12-30 with the time of day as the fraction; 0 is "not set".
#include "nfe/model/DateTime.h"

#include <string>

namespace gondar::danfe {

// Whether the value carries a time of day.
bool TemHora(nfe::TDateTime dateTime);

// DD/MM/YYYY; empty for a date that is not set.
std::string FormatarDataBr(nfe::TDateTime dateTime);

// DD/MM/YYYY hh:nn:ss on a 24-hour clock; empty for a date-time that is not set.
std::string FormatarDataHoraBr(nfe::TDateTime dateTime);

} // namespace gondar::danfe
