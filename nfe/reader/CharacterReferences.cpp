#include "nfe/reader/CharacterReferences.h"

#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/fast/TextScan.h"
#include "nfe/text/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace gondar::nfe {
namespace {

constexpr std::array<CharacterReference, 32> kDocumentReferences = {{
    {"&amp;", '&'},       {"&lt;", '<'},        {"&gt;", '>'},        {"&quot;", '"'},      {"&#39;", '\''},
    {"&aacute;", '\xE1'}, {"&Aacute;", '\xC1'}, {"&acirc;", '\xE2'},  {"&Acirc;", '\xC2'},  {"&atilde;", '\xE3'},
    {"&Atilde;", '\xC3'}, {"&agrave;", '\xE0'}, {"&Agrave;", '\xC0'}, {"&eacute;", '\xE9'}, {"&Eacute;", '\xC9'},
    {"&ecirc;", '\xEA'},  {"&Ecirc;", '\xCA'},  {"&iacute;", '\xED'}, {"&Iacute;", '\xCD'}, {"&oacute;", '\xF3'},
    {"&Oacute;", '\xD3'}, {"&otilde;", '\xF5'}, {"&Otilde;", '\xD5'}, {"&ocirc;", '\xF4'},  {"&Ocirc;", '\xD4'},
    {"&uacute;", '\xFA'}, {"&Uacute;", '\xDA'}, {"&uuml;", '\xFC'},   {"&Uuml;", '\xDC'},   {"&ccedil;", '\xE7'},
    {"&Ccedil;", '\xC7'}, {"&apos;", '\''},
}};

// The five references every text field resolves, "&amp;" first.
constexpr std::span<const CharacterReference> kFieldReferences{kDocumentReferences.data(), 5};

constexpr std::string_view kDefaultNamespace = " xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

// Replaces every occurrence of the references in `table` in one left-to-right pass, in place. One pass gives what
// applying them one after another gives as long as no replacement character is '&' or ';' and no reference holds
// either inside: then a replacement can neither create nor break another reference.
void replaceInOnePass(std::string& text, std::span<const CharacterReference> table) {
    std::size_t read = text.find('&');
    if (read == std::string::npos) return;
    std::size_t write = read;
    while (read < text.size()) {
        // text[read] is '&' here
        const std::string_view rest = std::string_view(text).substr(read);
        const auto hit = std::find_if(table.begin(), table.end(),
                                      [&](const CharacterReference& r) { return rest.starts_with(r.reference); });
        std::size_t next = read + 1;
        if (hit != table.end()) {
            text[write++] = hit->character;
            read += hit->reference.size();
            next = read;
        } else {
            text[write++] = text[read++];
        }
        // Everything up to the next '&' moves down in one piece.
        const std::size_t amp = text.find('&', next);
        const std::size_t stop = amp == std::string::npos ? text.size() : amp;
        if (stop > read) {
            std::memmove(text.data() + write, text.data() + read, stop - read);
            write += stop - read;
        }
        read = stop;
    }
    text.resize(write);
}

// "&amp;" alone first: its '&' may start a reference that the later entries then resolve.
void replaceInTableOrder(std::string& text, std::span<const CharacterReference> table) {
    replaceInOnePass(text, table.first(1));
    replaceInOnePass(text, table.subspan(1));
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (c <= '9') return c - '0';
    return (scan::asciiUpper(c) - 'A') + 10;
}

// A code point that stands for a character: not 0, not a surrogate, not beyond U+10FFFF.
std::optional<char> characterOf(char32_t codePoint) {
    if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return std::nullopt;
    return ansiSubstitute(codePoint);
}

// The number written in `digits` (base 10 or 16) as a character in Windows-1252 (a look-alike or "?" when the code
// page lacks it); nothing when the digits do not make a character.
std::optional<char> characterOfNumber(std::string_view digits, bool hex) {
    if (digits.empty()) return std::nullopt;
    char32_t codePoint = 0;
    for (const char c : digits) {
        if (hex ? !isHexDigit(c) : !scan::isDigit(c)) return std::nullopt;
        codePoint = codePoint * (hex ? 16 : 10) + static_cast<char32_t>(hex ? hexValue(c) : c - '0');
        if (codePoint > 0x10FFFF) return std::nullopt;
    }
    return characterOf(codePoint);
}

// What "&#" + `body` + ";" becomes: the character it numbers, in decimal or (after 'x') in hex; for "x" followed by
// what are not hex digits, those characters; nothing (the reference stays as written) otherwise.
std::optional<std::string_view> numericReplacement(std::string_view body, char& character) {
    const bool hex = body.starts_with('x');
    const std::string_view digits = hex ? body.substr(1) : body;
    if (const auto c = characterOfNumber(digits, hex)) {
        character = *c;
        return std::string_view(&character, 1);
    }
    if (hex && !std::all_of(digits.begin(), digits.end(), isHexDigit)) return digits;
    if (hex && digits.empty()) return std::string_view{};
    return std::nullopt;
}

// Numeric references, left to right in one pass, in place (a replacement is never longer than its reference); a
// replacement is not read again. The ';' found last is kept, so that a long run of "&#" without one is not searched
// again and again.
void replaceNumericReferences(std::string& text) {
    std::size_t read = text.find("&#");
    if (read == std::string::npos) return;
    std::size_t write = read;
    std::size_t semicolon = 0;
    bool semicolonFound = false;
    const auto copyUpTo = [&](std::size_t stop) {
        if (write != read) std::memmove(text.data() + write, text.data() + read, stop - read);
        write += stop - read;
        read = stop;
    };
    while (read < text.size()) {
        // text[read..] starts with "&#" here
        if (!semicolonFound || semicolon < read + 2) {
            semicolon = text.find(';', read + 2);
            semicolonFound = true;
        }
        if (semicolon == std::string::npos) break;
        char character = 0;
        const auto replacement =
            numericReplacement(std::string_view(text).substr(read + 2, semicolon - read - 2), character);
        if (replacement) {
            if (!replacement->empty()) std::memmove(text.data() + write, replacement->data(), replacement->size());
            write += replacement->size();
            read = semicolon + 1;
        } else {
            copyUpTo(read + 2);
        }
        const std::size_t next = text.find("&#", read);
        copyUpTo(next == std::string::npos ? text.size() : next);
    }
    copyUpTo(text.size());
    text.resize(write);
}

void eraseFirst(std::string& text, std::string_view pattern) {
    const std::size_t p = text.find(pattern);
    if (p != std::string::npos) text.erase(p, pattern.size());
}

} // namespace

std::string documentFieldText(std::string_view raw) {
    if (raw.find('&') == std::string_view::npos) return std::string(scan::trim(raw));
    std::string text(raw);
    replaceDocumentReferences(text);
    return fieldText(text);
}

std::span<const CharacterReference> documentReferences() {
    return kDocumentReferences;
}

void replaceDocumentReferences(std::string& text) {
    replaceInTableOrder(text, kDocumentReferences);
}

void removeDefaultNamespace(std::string& text) {
    std::size_t read = scan::find(text, kDefaultNamespace);
    if (read == scan::npos) return;
    std::size_t write = read;
    while (read != scan::npos) {
        read += kDefaultNamespace.size();
        const std::size_t next = scan::find(text, kDefaultNamespace, read);
        const std::size_t stop = next == scan::npos ? text.size() : next;
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(read), text.begin() + static_cast<std::ptrdiff_t>(stop),
                  text.begin() + static_cast<std::ptrdiff_t>(write));
        write += stop - read;
        read = next;
    }
    text.resize(write);
}

std::string fieldText(std::string_view raw) {
    constexpr std::string_view kCdataStart = "<![CDATA[";
    std::string text(raw);
    if (text.find(kCdataStart) != std::string::npos) {
        eraseFirst(text, kCdataStart);
        eraseFirst(text, "]]>");
    } else if (text.find('&') != std::string::npos) {
        replaceInTableOrder(text, kFieldReferences);
        replaceNumericReferences(text);
    }
    const std::string_view trimmed = scan::trim(text);
    if (trimmed.size() == text.size()) return text;
    return std::string(trimmed);
}

} // namespace gondar::nfe
