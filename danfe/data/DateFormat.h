#pragma once
// Dates of the DANFe. Dates arrive as day counts since 1899-12-30 with the time of day as the fraction; 0 is "not set".
#include <string>

namespace gondar::danfe {

struct CivilDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The calendar fields of a day count, rounded to the millisecond.
CivilDateTime DecodificarDataHora(double dateTime);

// Whether the value carries a time of day.
bool TemHora(double dateTime);

// DD/MM/YYYY; empty for a date that is not set.
std::string FormatarDataBr(double dateTime);

// DD/MM/YYYY hh:nn:ss on a 24-hour clock; empty for a date-time that is not set.
std::string FormatarDataHoraBr(double dateTime);

} // namespace gondar::danfe
