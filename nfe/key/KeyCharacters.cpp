/*
 * Filters key characters out of text and computes the modulo-11 digits shared by access keys and
 * CNPJs. Both kinds go through moduloElevenDigit, which takes each weight from checkValue and so
 * throws on a foreign character.
 */
#include "nfe/key/KeyCharacters.h"

#include <algorithm>
#include <stdexcept>

namespace gondar::nfe {
namespace {

// Weights 2..9 repeating from the right; 0 for remainders 0 and 1, else 11 minus the remainder.
int moduloElevenDigit(std::string_view characters) {
    // For "A1" the sum is 1*2 + 17*3 = 53; the remainder is 9 and the digit 2.
    int sum = 0;
    int weight = 2;
    for (auto it = characters.rbegin(); it != characters.rend(); ++it) {
        sum += checkValue(*it) * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int remainder = sum % 11;
    return remainder <= 1 ? 0 : 11 - remainder;
}

} // namespace

std::string keyCharactersOf(std::string_view text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), isKeyCharacter);
    return kept;
}

std::string accessKeyIn(std::string_view text) {
    // Skipping to the first digit drops the "NF" of an "NFe" prefix, capitals that keyCharactersOf
    // would keep. Without a digit the result is empty.
    const auto firstDigit = std::find_if(text.begin(), text.end(), isDigitCharacter);
    return keyCharactersOf(text.substr(static_cast<std::size_t>(firstDigit - text.begin())));
}

int checkValue(char c) {
    if (!isKeyCharacter(c)) throw std::invalid_argument("key characters expected: digits and upper-case letters");
    return c - '0';
}

std::string cnpjCheckDigits(std::string_view firstTwelve) {
    std::string withDigits(firstTwelve);
    // The second digit also covers the first, so the order matters. "00000000000A" gives 34,
    // remainder 1, digit 0; then 0*2 + 17*3 = 51, remainder 7, digit 4: "04".
    withDigits += static_cast<char>('0' + moduloElevenDigit(withDigits));
    withDigits += static_cast<char>('0' + moduloElevenDigit(withDigits));
    return withDigits.substr(firstTwelve.size());
}

bool isValidCnpj(std::string_view cnpj) {
    if (cnpj.size() != 14) return false;
    const std::string_view base = cnpj.substr(0, 12), digits = cnpj.substr(12);
    // Checked first so that malformed input returns false instead of making checkValue throw.
    if (!std::all_of(base.begin(), base.end(), isKeyCharacter)) return false;
    if (!std::all_of(digits.begin(), digits.end(), isDigitCharacter)) return false;
    return cnpjCheckDigits(base) == digits;
}

int accessKeyCheckDigit(std::string_view characters) { return moduloElevenDigit(characters); }

} // namespace gondar::nfe
