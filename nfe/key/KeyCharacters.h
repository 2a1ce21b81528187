#pragma once
// The characters of access keys and CNPJs: digits, and since the alphanumeric CNPJ upper-case letters too. Their
// module-11 check digits count each character as its code minus 48, so digits weigh what they always did.
#include <string>
#include <string_view>

namespace gondar::nfe {

constexpr bool isDigitCharacter(char c) { return c >= '0' && c <= '9'; }
constexpr bool isKeyCharacter(char c) { return isDigitCharacter(c) || (c >= 'A' && c <= 'Z'); }

// The digits and upper-case letters of a text that holds a key or a CNPJ, in order; anything else is dropped.
std::string keyCharactersOf(std::string_view text);

// The key in a text that holds one, such as infNFe/Id ("NFe" followed by the key): its digits and upper-case
// letters from the first digit on, since a key starts with the digits of its state.
std::string accessKeyIn(std::string_view text);

// The value a character weighs in a check digit; throws std::invalid_argument for one that is not a key character.
int checkValue(char c);

// The 14 characters of a CNPJ are twelve digits or upper-case letters, then two digits that check them.
bool isValidCnpj(std::string_view cnpj);
// The two check digits of the first twelve characters of a CNPJ.
std::string cnpjCheckDigits(std::string_view firstTwelve);

} // namespace gondar::nfe
