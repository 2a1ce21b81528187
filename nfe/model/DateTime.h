#pragma once
// Date-times as whole days since 1899-12-30 plus the time of day as a fraction; 0 means "not set".
#include <string>

namespace gondar::nfe {

using TDateTime = double;

struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Throws std::invalid_argument("Invalid argument to date encode") outside 0001-01-01 .. 9999-12-31.
TDateTime encodeDate(int year, int month, int day);

// Throws std::invalid_argument("Invalid argument to time encode") outside 00:00:00.000 .. 23:59:59.999.
TDateTime encodeTime(int hour, int minute, int second, int millisecond = 0);

// A date plus a time of day; before 1899-12-30 the fraction is subtracted, as the day count is negative.
TDateTime combineDateTime(TDateTime date, TDateTime time);
TDateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);

// The calendar parts of a value, the time rounded to the millisecond.
DateTimeParts decodeDateTime(TDateTime value);

// "YYYY-MM-DDTHH:MM:SS" (seconds truncated).
std::string formatIsoDateTime(TDateTime value);

} // namespace gondar::nfe
