/*
 * Converts field text into integers, decimals, Currency amounts and date-times. Number fields
 * tolerate bad text and give zero or the caller's fallback, while the date and time fields take
 * their parts through parseWholeInteger, which throws ConvertError on anything but an integer. An
 * amount first goes through exactUnits, which works on the digits alone, and falls back to
 * PlainNumber and a double when that path declines. The functions keep no state between calls.
 */
#include "nfe/reader/FieldConversion.h"

#include "nfe/reader/ReaderErrors.h"
#include "nfe/reader/fast/TextScan.h"
#include "nfe/text/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace gondar::nfe {
namespace {

using scan::isDigit;

// Held in 64 bits so that adding 1 to it below does not overflow.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Characters `first`..`first + count - 1` (1-based), cut at the end of the text like a substring copy.
std::string_view part(std::string_view text, std::size_t first, std::size_t count) {
    // substr throws when its start lies beyond the end, so a short text gives an empty part here
    // instead. `first` must be at least 1.
    return first > text.size() ? std::string_view{} : text.substr(first - 1, count);
}

// Accepts leading spaces, one optional sign and then digits to the very end; a trailing space
// makes it fail. `value` is written only on success.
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
        // Checked at each digit, so a long run of digits cannot overflow the 64-bit sum. The extra
        // 1 lets 2147483648 through until the sign is considered.
        if (magnitude > kInt32Max + 1) return false;
    }
    // Only a negative number may reach 2147483648, the magnitude of the lowest 32-bit value.
    if (magnitude > kInt32Max + (negative ? 1 : 0)) return false;
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// Lets a date-time omit its seconds: "2024-05-01T10:30" leaves an empty part here, which counts as
// 0.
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
    // Digits on either side of the point are enough, so ".5" and "5." pass while "." and the empty
    // text do not.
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

// The text of a decimal field as a plain number: trimmed, "." and "," both taken as the decimal separator and
// every separator but the last dropped. Held in place for the usual short texts.
class PlainNumber {
public:
    explicit PlainNumber(std::string_view text) {
        const std::string_view trimmed = scan::trim(text);
        // `out` ends up as the buffer text_ views. Dropping separators only shortens the text, so
        // the trimmed size is always enough room.
        char* out = small_;
        if (trimmed.size() > sizeof small_) {
            large_.resize(trimmed.size());
            out = large_.data();
        }
        // Scans back to one past the last separator, or to 0. For "1.234,56" it stops at 6 and the
        // decrement gives index 5, so the '.' at index 1 is dropped and the result is "1234.56".
        std::size_t lastSeparator = trimmed.size();
        while (lastSeparator > 0 && trimmed[lastSeparator - 1] != '.' && trimmed[lastSeparator - 1] != ',')
            --lastSeparator;
        --lastSeparator; // npos when there is none
        std::size_t length = 0;
        for (std::size_t i = 0; i < trimmed.size(); ++i) {
            const char c = trimmed[i];
            if (c != '.' && c != ',')
                out[length++] = c;
            else if (i == lastSeparator)
                out[length++] = '.';
        }
        text_ = std::string_view(out, length);
        plain_ = looksLikePlainNumber(text_);
    }
    // text_ may point into this object's own small_, so a copied view would still refer to the
    // source object.
    PlainNumber(const PlainNumber&) = delete;
    PlainNumber& operator=(const PlainNumber&) = delete;

    // The nearest double; false when the text is not a number.
    bool toDouble(double& value) const {
        if (!plain_) return false;
        // from_chars does not accept a leading '+', so it is skipped. A plain text has at least
        // one digit, hence front() has a character to read.
        const char* first = text_.data() + (text_.front() == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), value);
        // A number outside the range of double, such as "1e999", is reported as an error and so
        // counts as not a number.
        return error == std::errc() && end == text_.data() + text_.size();
    }

private:
    char small_[64];
    std::string large_;
    std::string_view text_;
    bool plain_ = false;
};

constexpr std::uint64_t kPowersOfTen[] = {1,
                                          10,
                                          100,
                                          1000,
                                          10000,
                                          100000,
                                          1000000,
                                          10000000,
                                          100000000,
                                          1000000000,
                                          10000000000,
                                          100000000000,
                                          1000000000000,
                                          10000000000000,
                                          100000000000000,
                                          1000000000000000,
                                          10000000000000000,
                                          100000000000000000,
                                          1000000000000000000};

// A decimal field in ten-thousandths rounded half to even, straight from its digits, when that is certainly what
// rounding its double gives: a sign, digits and separators only (the last separator marks the decimals, the others
// drop out), at most 15 significant digits (the double of such a number has them as its shortest form) and below
// 10^14. Nothing otherwise, and the number goes the long way.
std::optional<std::int64_t> exactUnits(std::string_view text) {
    std::string_view rest = scan::trim(text);
    if (rest.empty()) return 0;
    const bool negative = rest.front() == '-';
    if (rest.front() == '-' || rest.front() == '+') rest.remove_prefix(1);
    std::uint64_t digits = 0; // every digit in a row, leading zeros aside
    int counted = 0;
    int decimals = 0; // digits after the last separator
    bool anyDigit = false;
    bool separated = false;
    for (const char c : rest) {
        if (isDigit(c)) {
            anyDigit = true;
            ++decimals;
            // A leading zero adds no digit but has already counted as a decimal: "0,05" gives
            // digits 5 with decimals 2, hence 500 units.
            if (digits == 0 && c == '0') continue;
            // Eighteen digits fit in 64 bits, so the accumulation below cannot wrap.
            if (++counted > 18) return std::nullopt;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c == '.' || c == ',') {
            separated = true;
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    // Without a separator the count covers the whole number, none of which is a decimal.
    if (!separated) decimals = 0;
    while (digits != 0 && digits % 10 == 0 && decimals > 0) { // trailing decimal zeros say nothing
        digits /= 10;
        --decimals;
    }
    if (digits == 0) return 0;
    int significant = 0;
    for (std::uint64_t d = digits; d != 0; d /= 10)
        ++significant;
    // At most 14 integer digits keep the units below 10^18, within a signed 64-bit integer, and at
    // most 22 decimals keep the index decimals - 4 within the table, whose last entry is 10^18.
    if (significant > 15 || significant - decimals > 14 || decimals > 22) return std::nullopt;
    std::uint64_t units = 0;
    if (decimals <= 4) {
        units = digits * kPowersOfTen[4 - decimals];
    } else {
        const std::uint64_t scale = kPowersOfTen[decimals - 4];
        units = digits / scale;
        const std::uint64_t dropped = digits % scale;
        const std::uint64_t half = scale / 2;
        // A tie goes to the even neighbour: "0,00015" splits into units 1 and dropped 5 of 10, and
        // becomes 2, while "0,00025" stays at 2.
        if (dropped > half || (dropped == half && units % 2 == 1)) ++units;
    }
    const auto signedUnits = static_cast<std::int64_t>(units);
    return negative ? -signedUnits : signedUnits;
}

} // namespace

std::int32_t parseWholeInteger(std::string_view text) {
    std::int32_t value = 0;
    if (!tryWholeInteger(text, value))
        throw ConvertError("'" + text::cp1252ToUtf8(text) + "' is not a valid integer value");
    return value;
}

// Gathers the digits wherever they stand and skips everything else, so "1.234" reads as 1234. No
// digits, or a value above the 32-bit maximum, gives 0.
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

// The fallback also covers empty text, which holds no digit.
double decimalField(std::string_view text, double fallback) {
    const PlainNumber number(text);
    double value = 0;
    return number.toDouble(value) ? value : fallback;
}

Currency currencyField(std::string_view text) {
    // Empty text is settled here as zero units. Exponents, for example "1e3", are declined and
    // take the double path below.
    if (const auto units = exactUnits(text)) return Currency::fromUnits(*units);
    const PlainNumber number(text);
    double value = 0;
    if (!number.toDouble(value)) return Currency{};
    try {
        return Currency::fromDouble(value);
    } catch (const std::overflow_error&) {
        // An amount too large for Currency becomes zero, like text that is not a number.
        return Currency{};
    }
}

// Reads year, month and day by position, as in "2024-05-01", without looking at the separators.
// Empty text gives 0, but a text cut short throws because the missing part is not an integer.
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
    // A '/' anywhere selects day/month/year order; otherwise the year comes first.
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
        // Without a separator after the year, the hour starts one character earlier, as in
        // "01/05/202410:30".
        if (separator != "T" && separator != " ") hourAt = 11;
    }
    const int hour = parseWholeInteger(part(text, hourAt, 2));
    const int minute = parseWholeInteger(part(text, hourAt + 3, 2));
    // Nothing after the seconds is read, so in "2024-05-01T10:30:15-03:00" the offset has no
    // effect on the result.
    const int second = secondsOrZero(part(text, hourAt + 6, 2));
    return combineDateTime(date, encodeTime(hour, minute, second));
}

// Expects the layout "10:30:15". Unlike in dateTimeField the seconds are required, so "10:30"
// throws.
TDateTime timeField(std::string_view text) {
    if (text.empty()) return 0;
    const int hour = parseWholeInteger(part(text, 1, 2));
    const int minute = parseWholeInteger(part(text, 4, 2));
    const int second = parseWholeInteger(part(text, 7, 2));
    return encodeTime(hour, minute, second);
}

} // namespace gondar::nfe
