/*
 * Builds, checks and displays 44-character access keys. GerarChave collects the parts from a
 * document, has resolveNumericCode settle the numeric code and composeAccessKey join everything,
 * then writes the results back into the same document. The parts are 2, 4, 14, 2, 3, 9, 1 and 8
 * characters wide, 43 in total before the check digit; isValidAccessKey and GerarChave rely on
 * these offsets.
 */
#include "nfe/key/AccessKey.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace gondar::nfe {

namespace {

constexpr int NumericCodeBound = 99'999'999;

constexpr std::array<int, 20> GuessableCodes = {
    0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666, 77777777, 88888888, 99999999,
    12345678, 23456789, 34567890, 45678901, 56789012, 67890123, 78901234, 89012345, 90123456, 1234567,
};

// Left-pads with zeros to `width`, or keeps the leftmost `width` characters.
std::string fitDigits(std::string digits, std::size_t width) {
    // With width 3, "1234" becomes "123" and "7" becomes "007".
    if (digits.size() > width) return digits.substr(0, width);
    return std::string(width - digits.size(), '0') + digits;
}

// A sign has no place among the digits of a key, so a negative part contributes its magnitude.
std::string fitNumber(long long value, std::size_t width) {
    return fitDigits(std::to_string(value < 0 ? -value : value), width);
}

std::string yearMonth(TDateTime dhEmi) {
    const DateTimeParts parts = decodeDateTime(dhEmi);
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d%02d", parts.year % 100, parts.month);
    return buffer;
}

} // namespace

bool isValidAccessKey(std::string_view key) {
    if (key.size() != 44) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // Zero-based positions 6 to 17 follow the two state digits and the four of year and month.
        const bool cnpjBase = i >= 6 && i < 18;
        if (!(cnpjBase ? isKeyCharacter(key[i]) : isDigitCharacter(key[i]))) return false;
    }
    // Runs after the character checks because accessKeyCheckDigit throws on anything but key
    // characters.
    return accessKeyCheckDigit(key.substr(0, 43)) == key.back() - '0';
}

std::string composeAccessKey(const AccessKeyFields& fields) {
    // An 11-digit CPF gets three leading zeros to fill the 14 issuer positions.
    std::string key = fitNumber(fields.cUF, 2) + yearMonth(fields.dhEmi) +
                      fitDigits(keyCharactersOf(fields.issuerDocument), 14) + fitNumber(fields.mod, 2) +
                      fitNumber(fields.serie, 3) + fitNumber(fields.nNF, 9) +
                      fitDigits(std::string(enumToCode(fields.tpEmis)), 1) + fitNumber(fields.cNF, 8);
    return key + std::to_string(accessKeyCheckDigit(key));
}

bool isGuessableNumericCode(int code) {
    return std::find(GuessableCodes.begin(), GuessableCodes.end(), code) != GuessableCodes.end();
}

int drawNumericCode(int nNF, RandomSource& random) {
    int code = 0;
    do {
        code = random.below(NumericCodeBound);
    } while (code == nNF || isGuessableNumericCode(code));
    return code;
}

int resolveNumericCode(int cNF, int nNF, RandomSource& random) {
    if (cNF == 0) return drawNumericCode(nNF, random);
    return cNF < 0 ? 0 : cNF;
}

std::string GerarChave(TNFe& nfe, RandomSource& random) {
    AccessKeyFields fields;
    fields.cUF = nfe.ide.cUF;
    fields.dhEmi = nfe.ide.dhEmi;
    fields.issuerDocument = nfe.avulsa.CNPJ.empty() ? nfe.emit.CNPJCPF : nfe.avulsa.CNPJ;
    fields.mod = nfe.ide.mod;
    fields.serie = nfe.ide.serie;
    fields.nNF = nfe.ide.nNF;
    fields.tpEmis = nfe.ide.tpEmis;
    fields.cNF = resolveNumericCode(nfe.ide.cNF, nfe.ide.nNF, random);

    const std::string key = composeAccessKey(fields);
    nfe.infNFe.Id = "NFe" + key;
    nfe.ide.cDV = key.back() - '0';
    // Position 35 is 2+4+14+2+3+9+1, and eight digits fit an int. Reading the code back stores
    // what the key carries: a cNF of 123456789 ends up as 12345678. A nonzero code is therefore
    // reused when the key is generated again, while a stored 0 leads to a new draw.
    nfe.ide.cNF = std::stoi(key.substr(35, 8));
    return key;
}

std::string formatAccessKeyForDisplay(std::string_view key) {
    std::string shown;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // A 44-character key becomes eleven groups, 54 characters with the spaces; the test for 0
        // avoids a leading space.
        if (i > 0 && i % 4 == 0) shown += ' ';
        shown += key[i];
    }
    return shown;
}

} // namespace gondar::nfe
