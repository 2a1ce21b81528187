/*
 * Turns raw text and numbers into the digit-based forms the DANFe prints, with free functions that
 * keep no state. The CPF and CEP paths run alike: the digits are pulled out of the input,
 * CompletarEsquerda brings them to a fixed length, and applyMask sets them among the punctuation.
 * Padding and cutting count UTF-8 code points rather than bytes, so an accented letter counts as
 * one character.
 */
#include "danfe/data/TextFormat.h"

#include "nfe/key/KeyCharacters.h"

namespace gondar::danfe {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    // Without the unsigned cast, the bytes of accented letters are negative where char is signed
    // and would be trimmed as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!isUtf8Continuation(c)) ++count;
    return count;
}

// Byte length of the first `count` code points.
std::size_t prefixBytes(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isUtf8Continuation(text[i])) {
            // The cut falls on the lead byte of the first character left out: two characters of
            // "São" are three bytes.
            if (seen == count) return i;
            ++seen;
        }
    }
    return text.size();
}

// Writes `digits` into `mask`, each '9' taking the next digit.
std::string applyMask(std::string_view digits, std::string_view mask) {
    std::string out;
    std::size_t next = 0;
    // A '9' left without a digit stays in the output as a literal 9, so callers fix the length
    // first.
    for (char m : mask)
        out += (m == '9' && next < digits.size()) ? digits[next++] : m;
    return out;
}

} // namespace

std::string ApenasNumerosStr(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (isDigit(c)) digits += c;
    return digits;
}

std::string Aparar(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string CompletarEsquerda(std::string_view text, std::size_t length, char fill) {
    const auto count = codePointCount(text);
    if (count >= length) return std::string(text.substr(0, prefixBytes(text, length)));
    return std::string(length - count, fill) + std::string(text);
}

std::string FormatarChaveEmGrupos(std::string_view text) {
    const auto digits = nfe::accessKeyIn(text);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The blank goes before characters 4, 8 and so on, which leaves none at either end.
        if (i > 0 && i % 4 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

std::string FormatarCnpjCpf(std::string_view text) {
    const auto cnpj = nfe::keyCharactersOf(text); // a CNPJ may hold upper-case letters, a CPF never does
    if (cnpj.size() == 14) return applyMask(cnpj, "99.999.999/9999-99");
    const auto digits = ApenasNumerosStr(text);
    if (digits.empty()) return {};
    // Ten digits, 1234567890, gain a zero and print as 012.345.678-90.
    return applyMask(CompletarEsquerda(digits, 11, '0'), "999.999.999-99");
}

std::string FormatarCepNumero(long long cep) {
    auto digits = ApenasNumerosStr(std::to_string(cep));
    // The number has lost its leading zeros: 1310 becomes 01310, then 01310000, and prints
    // 01310-000. Six or seven digits are a full CEP instead, so 1310100 prints 01310-100.
    if (digits.size() < 5) digits = CompletarEsquerda(digits, 5, '0');
    if (digits.size() == 5)
        digits += "000";
    else
        digits = CompletarEsquerda(digits, 8, '0');
    return applyMask(digits, "99999-999");
}

std::string SubstituirTodos(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would match at the same place forever.
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    // The search resumes behind the hit in the source text, so a `to` that contains `from` is not
    // replaced again.
    for (auto hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, start)) {
        out.append(text, start, hit - start);
        out.append(to);
        start = hit + from.size();
    }
    out.append(text, start, std::string_view::npos);
    return out;
}

} // namespace gondar::danfe
