/*
 * Formats a phone by reducing the text to digits, dropping leading zeros, choosing a mask by the
 * remaining length and filling that mask from the right. The zeros must go before the mask is
 * chosen, since the length selects it, but whether there was one is remembered to recognise 0800
 * numbers.
 */
#include "danfe/data/PhoneFormat.h"

#include "danfe/data/TextFormat.h"

namespace gondar::danfe {

namespace {

std::string_view withoutLeadingZeros(std::string_view digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

std::string_view maskFor(std::string_view number, bool startedWithZero) {
    switch (number.size()) {
    case 9:
        return "*****-****";
    case 10:
        // 0800 numbers lose their zero above and keep their "00" here.
        return startedWithZero && number.substr(1, 2) == "00" ? "****-***-****" : "(**)****-****";
    case 11:
        return "(**)*****-****";
    case 12:
        return "+**(**)****-****";
    default:
        return number.size() >= 13 ? "+**(**)*****-****" : "****-****";
    }
}

// Fills the mask from the right; missing digits become '0', surplus leading digits are dropped.
std::string fillFromRight(std::string_view number, std::string_view mask) {
    std::string out(mask);
    auto next = number.size();
    for (auto i = out.size(); i-- > 0;) {
        if (out[i] != '*') continue;
        // "12345" in "****-****" becomes "0001-2345". The same padding restores the zero of 0800:
        // "8001234567" fills the eleven places as "0800-123-4567".
        out[i] = next > 0 ? number[--next] : '0';
    }
    return out;
}

} // namespace

std::string FormatarTelefone(std::string_view text) {
    const auto digits = ApenasNumerosStr(text);
    const bool startedWithZero = !digits.empty() && digits.front() == '0';
    std::string number(withoutLeadingZeros(digits));
    if (number.empty()) return {};
    // Removes a trunk zero between country and area code: "5501134567890" becomes "551134567890",
    // which then takes the twelve-digit mask and prints +55(11)3456-7890.
    if (number.size() > 12) number = number.substr(0, 2) + std::string(withoutLeadingZeros(number.substr(2)));
    return fillFromRight(number, maskFor(number, startedWithZero));
}

} // namespace gondar::danfe
