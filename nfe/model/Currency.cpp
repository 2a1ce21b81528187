#include "nfe/model/Currency.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace gondar::nfe {

namespace {

[[noreturn]] void throwOutOfRange() {
    throw std::overflow_error("Currency value out of range");
}

// The shortest decimal form of a finite non-negative double as its significant digits and the power of ten of the
// first one (d.ddd × 10^exponent).
struct DecimalForm {
    std::string digits;
    int exponent = 0;
};

DecimalForm shortestDecimal(double magnitude) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    auto e = text.find('e');
    DecimalForm form;
    for (char c : text.substr(0, e))
        if (c != '.') form.digits += c;
    form.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    return form;
}

// Appends one decimal digit to a non-negative count, refusing to pass the 64-bit range.
std::uint64_t appendDigit(std::uint64_t value, int digit) {
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (value > (max - static_cast<std::uint64_t>(digit)) / 10) throwOutOfRange();
    return value * 10 + static_cast<std::uint64_t>(digit);
}

// Whether the dropped digits (a fraction of one unit) round the kept count up: above a half, or exactly a half
// with an odd count.
bool roundsUp(std::string_view dropped, std::uint64_t kept) {
    if (dropped.empty() || dropped.front() < '5') return false;
    if (dropped.front() > '5') return true;
    bool exactHalf = dropped.substr(1).find_first_not_of('0') == std::string_view::npos;
    return !exactHalf || (kept % 2 == 1);
}

} // namespace

Currency Currency::fromDouble(double value) {
    if (!std::isfinite(value)) throwOutOfRange();
    if (value == 0) return Currency();
    DecimalForm form = shortestDecimal(std::fabs(value));
    // Digits at or left of this index are whole ten-thousandths; those after it are dropped by rounding.
    const long long keptCount = static_cast<long long>(form.exponent) + 5;
    const auto digitCount = static_cast<long long>(form.digits.size());
    std::uint64_t units = 0;
    for (long long i = 0; i < keptCount; ++i)
        units = appendDigit(units, i < digitCount ? form.digits[static_cast<std::size_t>(i)] - '0' : 0);
    std::string_view dropped;
    if (keptCount < digitCount) {
        std::string_view all(form.digits);
        if (keptCount >= 0) dropped = all.substr(static_cast<std::size_t>(keptCount));
        // Leading zeros in front of all digits: the fraction is below a tenth, never a half.
    }
    if (roundsUp(dropped, units)) {
        if (units == static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) throwOutOfRange();
        ++units;
    }
    auto signedUnits = static_cast<std::int64_t>(units);
    return fromUnits(value < 0 ? -signedUnits : signedUnits);
}

std::string Currency::toString() const {
    const bool negative = units_ < 0;
    // Through unsigned so that the most negative value has a magnitude.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
    std::string fraction = std::to_string(magnitude % UnitsPerOne);
    fraction.insert(0, 4 - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(magnitude / UnitsPerOne) + "." + fraction;
}

} // namespace gondar::nfe
