/*
 * Checks GTINs and derives the codes they are matched by, with one check digit routine serving
 * both validation and the rebuilding of a wrapped GTIN-13.
 */
#include "store/conference/Gtin.h"

#include <algorithm>

namespace gondar::store {
namespace {

bool allDigits(std::string_view text) {
    // Empty text is refused explicitly, since all_of is true for an empty range.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Weights 3 and 1 alternate leftwards from the digit before the check digit.
int checkDigitOf(std::string_view body) {
    int sum = 0;
    int weight = 3;
    for (auto it = body.rbegin(); it != body.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    // For 17898931140373 the weighted sum of the first 13 digits is 117, so 10 - 7 gives 3. The
    // outer remainder turns 10 into 0 when the sum ends in 0.
    return (10 - sum % 10) % 10;
}

} // namespace

bool isValidGtin(std::string_view code) {
    const auto size = code.size();
    if (!allDigits(code) || (size != 8 && size != 12 && size != 13 && size != 14)) return false;
    return checkDigitOf(code.substr(0, size - 1)) == code.back() - '0';
}

std::optional<std::string> gtinMatchKey(std::string_view digits) {
    if (!allDigits(digits)) return std::nullopt;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return std::nullopt;
    return std::string(digits.substr(first));
}

std::optional<std::string> wrappedGtin13(std::string_view gtin14) {
    if (gtin14.size() != 14 || !isValidGtin(gtin14) || gtin14[0] < '1' || gtin14[0] > '8') return std::nullopt;
    // 17898931140373 leaves 789893114037, whose sum of 114 gives 6: 7898931140376.
    const std::string_view body = gtin14.substr(1, 12);
    return std::string(body) + static_cast<char>('0' + checkDigitOf(body));
}

} // namespace gondar::store
