/*
 * Converts between calendar fields and a double that counts days from 1899-12-30. Encoding checks
 * the fields, turns the date into a day number counted from 1970, shifts it to the 1899 epoch and
 * adds the time as a fraction. Decoding splits the value again and reverses the shift, and the ISO
 * text is built from the decoded parts.
 */
#include "nfe/model/DateTime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace gondar::nfe {

namespace {

constexpr long long MillisecondsPerDay = 86'400'000;

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's civil-from-days algorithms).
long long daysFromCivil(int year, int month, int day) {
    // Years are counted from March, so the leap day falls at the end of a year and the month
    // lengths follow one formula.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years or 146097 days. For 2000-03-01 era is 5 and dayOfEra 0, giving 730485 -
    // 719468 = 11017.
    return static_cast<long long>(era) * 146097 + dayOfEra - 719468;
}

void civilFromDays(long long days, int& year, int& month, int& day) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

const long long EpochFrom1970 = daysFromCivil(1899, 12, 30);

} // namespace

TDateTime encodeDate(int year, int month, int day) {
    // The day is tested last: daysInMonth indexes its table by month, so the month must already be
    // known to lie in 1 .. 12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        throw std::invalid_argument("Invalid argument to date encode");
    return static_cast<double>(daysFromCivil(year, month, day) - EpochFrom1970);
}

TDateTime encodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::invalid_argument("Invalid argument to time encode");
    const long long ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<double>(ms) / static_cast<double>(MillisecondsPerDay);
}

TDateTime combineDateTime(TDateTime date, TDateTime time) {
    // 06:00 on 1899-12-29 is day -1 with the fraction 0.25, stored as -1.25.
    return date < 0 ? date - time : date + time;
}

TDateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return combineDateTime(encodeDate(year, month, day), encodeTime(hour, minute, second, millisecond));
}

DateTimeParts decodeDateTime(TDateTime value) {
    long long days = static_cast<long long>(std::trunc(value));
    // The fraction counts forward from midnight whatever the sign, hence fabs: -1.25 gives day -1
    // and 21,600,000 ms, which is 06:00.
    long long ms = std::llround(std::fabs(value - std::trunc(value)) * static_cast<double>(MillisecondsPerDay));
    if (ms >= MillisecondsPerDay) { // a fraction that rounds up to midnight belongs to the next day
        ms -= MillisecondsPerDay;
        days += value < 0 ? -1 : 1;
    }
    DateTimeParts parts;
    civilFromDays(days + EpochFrom1970, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(ms / 3'600'000);
    parts.minute = static_cast<int>(ms / 60'000 % 60);
    parts.second = static_cast<int>(ms / 1000 % 60);
    parts.millisecond = static_cast<int>(ms % 1000);
    return parts;
}

std::string formatIsoDateTime(TDateTime value) {
    const DateTimeParts p = decodeDateTime(value);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    return buffer;
}

} // namespace gondar::nfe
