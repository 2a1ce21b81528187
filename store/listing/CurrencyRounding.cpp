#include "store/listing/CurrencyRounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace gondar::store {
namespace {

// Beyond this no double has a fraction worth rounding, and ten-thousandths would leave 64 bits.
constexpr double kCurrencyLimit = 922337203685477.5808;

std::uint64_t digitsValue(const char* first, const char* last) {
    std::uint64_t value = 0;
    for (const char* p = first; p != last; ++p)
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    return value;
}

} // namespace

std::optional<std::int64_t> toTenThousandths(double value) {
    if (!std::isfinite(value) || std::fabs(value) > kCurrencyLimit) return std::nullopt;
    // Fixed notation of the shortest text that reads back as the same double; at most about 340 characters.
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    const char* p = text;
    const char* const end = written.ptr;
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* point = std::find(p, end, '.');
    std::uint64_t units = digitsValue(p, point) * 10000;
    const char* fraction = point == end ? end : point + 1;
    std::uint64_t scale = 1000;
    for (const char* f = fraction; f != end && scale > 0; ++f, scale /= 10)
        units += static_cast<std::uint64_t>(*f - '0') * scale;
    if (end - fraction > 4 && fraction[4] >= '5') ++units;
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (units > limit) return std::nullopt;
    return negative ? static_cast<std::int64_t>(0 - units) : static_cast<std::int64_t>(units);
}

double roundCurrency(double value) {
    const auto units = toTenThousandths(value);
    if (!units) return value;
    // Read back from decimal text, so the double is the one nearest to the rounded amount.
    const std::uint64_t magnitude =
        *units < 0 ? 0 - static_cast<std::uint64_t>(*units) : static_cast<std::uint64_t>(*units);
    const std::string fraction = std::to_string(magnitude % 10000);
    std::string text = *units < 0 ? "-" : "";
    text += std::to_string(magnitude / 10000);
    text += '.';
    text.append(4 - fraction.size(), '0');
    text += fraction;
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

} // namespace gondar::store
