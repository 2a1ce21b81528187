#include "nfe/reader/FieldConversion.h"

#include "nfe/reader/ReaderErrors.h"
#include "nfe/reader/TextScan.h"
#include "nfe/text/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

namespace gondar::nfe {
namespace {

using scan::isDigit;

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Characters `first`..`first + count - 1` (1-based), cut at the end of the text like a substring copy.
std::string_view part(std::string_view text, std::size_t first, std::size_t count) {
    return first > text.size() ? std::string_view{} : text.substr(first - 1, count);
}

bool tryWholeInteger(std::string_view text, std::int32_t& value) {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), isDigit)) return false;
    std::int64_t magnitude = 0;
    for (char c : rest) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kInt32Max + 1) return false;
    }
    if (magnitude > kInt32Max + (negative ? 1 : 0)) return false;
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

int secondsOrZero(std::string_view text) {
    std::int32_t value = 0;
    return tryWholeInteger(text, value) ? value : 0;
}

// Sign, digits with at most one '.', optional exponent: what a plain number may look like.
bool looksLikePlainNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == exponentStart) return false;
    }
    return i == text.size();
}

} // namespace

std::int32_t parseWholeInteger(std::string_view text) {
    std::int32_t value = 0;
    if (!tryWholeInteger(text, value))
        throw ConvertError("'" + text::cp1252ToUtf8(text) + "' is not a valid integer value");
    return value;
}

std::int32_t integerField(std::string_view text) {
    std::int64_t value = 0;
    bool anyDigit = false;
    for (char c : text) {
        if (!isDigit(c)) continue;
        anyDigit = true;
        value = value * 10 + (c - '0');
        if (value > kInt32Max) return 0;
    }
    return anyDigit ? static_cast<std::int32_t>(value) : 0;
}

double decimalField(std::string_view text, double fallback) {
    const std::string_view trimmed = scan::trim(text);
    if (trimmed.empty()) return fallback;
    std::string number(trimmed);
    std::replace(number.begin(), number.end(), ',', '.');
    const std::size_t lastSeparator = number.rfind('.');
    if (lastSeparator != std::string::npos)
        number.erase(std::remove(number.begin(), number.begin() + static_cast<std::ptrdiff_t>(lastSeparator), '.'),
                     number.begin() + static_cast<std::ptrdiff_t>(lastSeparator));
    if (!looksLikePlainNumber(number)) return fallback;
    const char* first = number.data() + (number.front() == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return fallback;
    return value;
}

Currency currencyField(std::string_view text) {
    try {
        return Currency::fromDouble(decimalField(text));
    } catch (const std::overflow_error&) {
        return Currency{};
    }
}

TDateTime dateField(std::string_view text) {
    if (text.empty()) return 0;
    const int year = parseWholeInteger(part(text, 1, 4));
    const int month = parseWholeInteger(part(text, 6, 2));
    const int day = parseWholeInteger(part(text, 9, 2));
    return encodeDate(year, month, day);
}

TDateTime dateTimeField(std::string_view text) {
    if (text.empty()) return 0;
    TDateTime date = 0;
    std::size_t hourAt = 12;
    if (text.find('/') == std::string_view::npos) {
        const int year = parseWholeInteger(part(text, 1, 4));
        const int month = parseWholeInteger(part(text, 6, 2));
        const int day = parseWholeInteger(part(text, 9, 2));
        date = encodeDate(year, month, day);
    } else {
        const int day = parseWholeInteger(part(text, 1, 2));
        const int month = parseWholeInteger(part(text, 4, 2));
        const int year = parseWholeInteger(part(text, 7, 4));
        date = encodeDate(year, month, day);
        const std::string_view separator = part(text, 11, 1);
        if (separator != "T" && separator != " ") hourAt = 11;
    }
    const int hour = parseWholeInteger(part(text, hourAt, 2));
    const int minute = parseWholeInteger(part(text, hourAt + 3, 2));
    const int second = secondsOrZero(part(text, hourAt + 6, 2));
    return combineDateTime(date, encodeTime(hour, minute, second));
}

TDateTime timeField(std::string_view text) {
    if (text.empty()) return 0;
    const int hour = parseWholeInteger(part(text, 1, 2));
    const int minute = parseWholeInteger(part(text, 4, 2));
    const int second = parseWholeInteger(part(text, 7, 2));
    return encodeTime(hour, minute, second);
}

} // namespace gondar::nfe
