#pragma once
// The 44-character access key of an NF-e: composition, modulo-11 check digit, numeric code and display form. Its
// issuer part (characters 7-20) is a CNPJ, whose first twelve may be upper-case letters; the rest are digits.
#include "nfe/key/KeyCharacters.h"
#include "nfe/key/RandomSource.h"
#include "nfe/model/Document.h"

#include <string>
#include <string_view>

namespace gondar::nfe {

// The parts of a key, before the check digit.
struct AccessKeyFields {
    int cUF = 0;
    TDateTime dhEmi = 0;        // gives the year and month, "YYMM"
    std::string issuerDocument; // CNPJ or CPF; only its digits and upper-case letters are used
    int mod = 0;
    int serie = 0;
    int nNF = 0;
    TTipoEmissao tpEmis = TTipoEmissao::teNormal;
    int cNF = 0; // the numeric code as it goes into the key
};

// The check digit of the 43 characters before it: weights 2..9 repeating from the right, each character counting
// its code minus 48, 0 for remainders 0 and 1, else 11 minus the remainder. Throws std::invalid_argument for a
// text with anything but digits and upper-case letters.
int accessKeyCheckDigit(std::string_view characters);

// A key of 44 characters, letters only among the first twelve of its CNPJ (characters 7-18), whose last digit
// checks the others.
bool isValidAccessKey(std::string_view key);

// The 44 characters of a key. Each part is left-padded with zeros, or cut to its leftmost characters when longer.
std::string composeAccessKey(const AccessKeyFields& fields);

// The numeric code for a document's ide/cNF: 0 draws a new code, -1 and anything below it give 0, a positive
// value is kept.
int resolveNumericCode(int cNF, int nNF, RandomSource& random);

// A fresh numeric code below 99,999,999 that is neither nNF nor one of the easily guessed codes.
int drawNumericCode(int nNF, RandomSource& random);

// Whether a code is one of the twenty that are never drawn (0, repeated digits and ascending runs).
bool isGuessableNumericCode(int code);

// Composes the key of a document and stores it: infNFe/Id becomes "NFe" + key, ide/cDV its last digit and ide/cNF
// its digits 36-43. The issuer is avulsa/CNPJ when that is set, else emit/CNPJCPF. Returns the 44 characters.
std::string GerarChave(TNFe& nfe, RandomSource& random = programRandomSource());

// The key as printed: groups of four digits separated by single spaces.
std::string formatAccessKeyForDisplay(std::string_view key);

} // namespace gondar::nfe
