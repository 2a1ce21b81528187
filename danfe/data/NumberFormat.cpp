#include "danfe/data/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace gondar::danfe {

namespace {

constexpr std::string_view kPadraoPadrao = ",0.00";

// Sign, decimal digits and how many of them are decimals. The digits are borrowed: a report writes hundreds of
// thousands of numbers, and each is formatted without building a string on the way.
struct DecimalDigits {
    bool negative = false;
    std::string_view digits;
    int decimals = 0;
};

struct PatternShape {
    int decimals = 0;
    bool thousands = false;
};

PatternShape shapeOf(std::string_view pattern) {
    PatternShape shape;
    shape.thousands = pattern.find(',') != std::string_view::npos;
    const auto point = pattern.find('.');
    if (point != std::string_view::npos)
        shape.decimals = static_cast<int>(std::count_if(pattern.begin() + static_cast<long>(point) + 1, pattern.end(),
                                                        [](char c) { return c == '0' || c == '#'; }));
    return shape;
}

// Adds one unit in the last place, carrying leftwards.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The digits rounded half away from zero to `decimals` decimals, with at least one digit before the point.
std::string roundedDigits(const DecimalDigits& number, int decimals) {
    const auto size = static_cast<int>(number.digits.size());
    std::string rounded(static_cast<std::size_t>(std::max(number.decimals + 1 - size, 0)), '0');
    const int dropped = number.decimals - decimals;
    if (dropped <= 0) {
        rounded.append(number.digits).append(static_cast<std::size_t>(-dropped), '0');
        return rounded;
    }
    const auto padding = rounded.size();
    const auto keep = padding + number.digits.size() - static_cast<std::size_t>(dropped);
    const bool roundUp = keep >= padding && number.digits[keep - padding] >= '5';
    if (keep > padding)
        rounded.append(number.digits.substr(0, keep - padding));
    else
        rounded.resize(keep);
    if (roundUp) incrementDigits(rounded);
    return rounded;
}

// The digits of a value that is exactly what a decimal of at most four places parses to, and how many of them are
// decimals; none otherwise. Counts and prices are such values, and this spares them the general conversion.
std::optional<DecimalDigits> shortDecimalDigits(double value, char (&buffer)[400]) {
    // Below 10^11 a double's spacing is finer than 10^-4, so at most one decimal of four places parses to it, and it
    // is the one the shortest form gives.
    if (!(std::fabs(value) < 1e11)) return std::nullopt;
    constexpr double kPotencias[] = {1, 10, 100, 1000, 10000};
    for (int decimals = 0; decimals < 5; ++decimals) {
        const auto units = std::llround(value * kPotencias[decimals]);
        if (static_cast<double>(units) / kPotencias[decimals] != value) continue;
        const auto magnitude = static_cast<unsigned long long>(units < 0 ? -units : units);
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
        return DecimalDigits{std::signbit(value), std::string_view(buffer, static_cast<std::size_t>(end - buffer)),
                             decimals};
    }
    return std::nullopt;
}

// The shortest decimal form of a finite double, its digits in `buffer`.
DecimalDigits shortestDigits(double value, char (&buffer)[400]) {
    if (!std::isfinite(value)) value = 0.0;
    if (const auto digits = shortDecimalDigits(value, buffer)) return *digits;
    // the widest double in fixed notation has 309 digits before the point
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    char* digits = buffer;
    const bool negative = *digits == '-';
    if (negative) ++digits;
    auto size = static_cast<std::size_t>(end - digits);
    int decimals = 0;
    if (char* point = std::find(digits, digits + size, '.'); point != digits + size) {
        decimals = static_cast<int>(digits + size - point - 1);
        std::memmove(point, point + 1, static_cast<std::size_t>(decimals)); // the digits without the point
        --size;
    }
    return {negative, std::string_view(digits, size), decimals};
}

std::string render(const DecimalDigits& number, PatternShape shape) {
    const std::string digits = roundedDigits(number, shape.decimals);
    const auto integerCount = digits.size() - static_cast<std::size_t>(shape.decimals);
    std::string_view integerDigits(digits.data(), integerCount);
    integerDigits.remove_prefix(std::min(integerDigits.find_first_not_of('0'), integerDigits.size() - 1));
    // A value that rounds to zero carries no sign.
    const bool sign = number.negative && digits.find_first_not_of('0') != std::string::npos;
    const std::size_t dots = shape.thousands ? (integerDigits.size() - 1) / 3 : 0;

    // Written by position into its final size: a report formats hundreds of thousands of numbers.
    std::string text(static_cast<std::size_t>(sign) + integerDigits.size() + dots +
                         (shape.decimals > 0 ? 1 + static_cast<std::size_t>(shape.decimals) : 0),
                     '-');
    char* out = text.data() + static_cast<std::size_t>(sign);
    for (std::size_t i = 0; i < integerDigits.size(); ++i) {
        if (dots > 0 && i > 0 && (integerDigits.size() - i) % 3 == 0) *out++ = '.';
        *out++ = integerDigits[i];
    }
    if (shape.decimals > 0) {
        *out++ = ',';
        std::memcpy(out, digits.data() + integerCount, static_cast<std::size_t>(shape.decimals));
    }
    return text;
}

std::string render(const DecimalDigits& number, std::string_view pattern) {
    return render(number, shapeOf(pattern.empty() ? kPadraoPadrao : pattern));
}

} // namespace

std::string MascaraCasas(int casas) {
    if (casas < 1) return "0";
    return ",0." + std::string(static_cast<std::size_t>(casas), '0');
}

std::string FormatarValorBr(ExactDecimal value, std::string_view pattern) {
    // Magnitude through unsigned arithmetic so that the most negative count does not overflow.
    auto magnitude = static_cast<std::uint64_t>(value.units);
    if (value.units < 0) magnitude = ~magnitude + 1;
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    return render(
        {value.units < 0, std::string_view(buffer, static_cast<std::size_t>(end - buffer)), std::max(value.scale, 0)},
        pattern);
}

std::string FormatarValorBr(nfe::Currency value, std::string_view pattern) {
    return FormatarValorBr(ExactDecimal{value.units(), 4}, pattern);
}

std::string FormatarValorBr(double value, std::string_view pattern) {
    char buffer[400];
    return render(shortestDigits(value, buffer), pattern);
}

std::string FormatarQuantidadeBr(double value, int casasMaximas) {
    char buffer[400];
    const DecimalDigits number = shortestDigits(value, buffer);
    return render(number, PatternShape{std::clamp(number.decimals, 0, casasMaximas), true});
}

} // namespace gondar::danfe
