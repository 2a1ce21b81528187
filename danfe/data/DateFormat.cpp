/*
 * Splits a date value into calendar parts and joins them zero-padded in Brazilian order. Both
 * formatters return an empty string for 0, so callers can append the result without testing the
 * date first.
 */
#include "danfe/data/DateFormat.h"

#include <cstdio>

namespace gondar::danfe {

namespace {

std::string twoDigits(int value) {
    // Sixteen bytes hold any 32-bit int with its sign and terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::string fourDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", value);
    return buffer;
}

} // namespace

bool TemHora(nfe::TDateTime dateTime) {
    const auto parts = nfe::decodeDateTime(dateTime);
    // Exact midnight can't be told from a date without a time.
    return parts.hour != 0 || parts.minute != 0 || parts.second != 0 || parts.millisecond != 0;
}

std::string FormatarDataBr(nfe::TDateTime dateTime) {
    if (dateTime == 0.0) return {};
    const auto parts = nfe::decodeDateTime(dateTime);
    return twoDigits(parts.day) + "/" + twoDigits(parts.month) + "/" + fourDigits(parts.year);
}

std::string FormatarDataHoraBr(nfe::TDateTime dateTime) {
    // Tested here too, or an unset value would print a blank date followed by a time.
    if (dateTime == 0.0) return {};
    const auto parts = nfe::decodeDateTime(dateTime);
    return FormatarDataBr(dateTime) + " " + twoDigits(parts.hour) + ":" + twoDigits(parts.minute) + ":" +
           twoDigits(parts.second);
}

} // namespace gondar::danfe
