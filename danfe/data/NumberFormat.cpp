#include "danfe/data/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace gondar::danfe {

namespace {

constexpr std::string_view kPadraoPadrao = ",0.00";

// Sign, decimal digits and how many of them are decimals.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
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

void padToOneIntegerDigit(DecimalDigits& number) {
    const auto wanted = static_cast<std::size_t>(number.decimals) + 1;
    if (number.digits.size() < wanted) number.digits.insert(0, wanted - number.digits.size(), '0');
}

void roundTo(DecimalDigits& number, int decimals) {
    padToOneIntegerDigit(number);
    if (number.decimals <= decimals) {
        number.digits.append(static_cast<std::size_t>(decimals - number.decimals), '0');
    } else {
        const auto keep = number.digits.size() - static_cast<std::size_t>(number.decimals - decimals);
        const bool roundUp = number.digits[keep] >= '5';
        number.digits.resize(keep);
        if (roundUp) incrementDigits(number.digits);
    }
    number.decimals = decimals;
}

std::string groupThousands(std::string_view integerDigits) {
    std::string grouped;
    const auto size = integerDigits.size();
    for (std::size_t i = 0; i < size; ++i) {
        if (i > 0 && (size - i) % 3 == 0) grouped += '.';
        grouped += integerDigits[i];
    }
    return grouped;
}

std::string render(DecimalDigits number, std::string_view pattern) {
    const auto shape = shapeOf(pattern.empty() ? kPadraoPadrao : pattern);
    roundTo(number, shape.decimals);
    const auto integerCount = number.digits.size() - static_cast<std::size_t>(number.decimals);
    std::string_view integerDigits(number.digits.data(), integerCount);
    integerDigits.remove_prefix(std::min(integerDigits.find_first_not_of('0'), integerDigits.size() - 1));

    std::string text;
    // A value that rounds to zero carries no sign.
    if (number.negative && number.digits.find_first_not_of('0') != std::string::npos) text += '-';
    text += shape.thousands ? groupThousands(integerDigits) : std::string(integerDigits);
    if (shape.decimals > 0) {
        text += ',';
        text.append(number.digits, integerCount, std::string::npos);
    }
    return text;
}

} // namespace

std::string MascaraCasas(int casas) {
    if (casas < 1) return "0";
    return ",0." + std::string(static_cast<std::size_t>(casas), '0');
}

std::string FormatarValorBr(ExactDecimal value, std::string_view pattern) {
    DecimalDigits number;
    number.negative = value.units < 0;
    // Magnitude through unsigned arithmetic so that the most negative count does not overflow.
    auto magnitude = static_cast<std::uint64_t>(value.units);
    if (number.negative) magnitude = ~magnitude + 1;
    number.digits = std::to_string(magnitude);
    number.decimals = std::max(value.scale, 0);
    return render(std::move(number), pattern);
}

std::string FormatarValorBr(nfe::Currency value, std::string_view pattern) {
    return FormatarValorBr(ExactDecimal{value.units(), 4}, pattern);
}

std::string FormatarValorBr(double value, std::string_view pattern) {
    if (!std::isfinite(value)) value = 0.0;
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));

    DecimalDigits number;
    if (!text.empty() && text.front() == '-') {
        number.negative = true;
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    if (point == std::string_view::npos) {
        number.digits = std::string(text);
    } else {
        number.digits = std::string(text.substr(0, point)) + std::string(text.substr(point + 1));
        number.decimals = static_cast<int>(text.size() - point - 1);
    }
    return render(std::move(number), pattern);
}

} // namespace gondar::danfe
