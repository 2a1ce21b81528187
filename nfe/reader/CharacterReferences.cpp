#include "nfe/reader/CharacterReferences.h"

#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/TextScan.h"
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

std::string bytesOfHexDigits(std::string_view digits) {
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit)) return std::string(digits);
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int value = hexValue(digits[i]);
        if (i + 1 < digits.size()) value = value * 16 + hexValue(digits[i + 1]);
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// "&#ddd;" as the character it numbers, in Windows-1252 (a look-alike or "?" when the code page lacks it); nothing
// when the digits do not make a character, so the reference stays as written.
std::optional<char> characterOfDecimal(std::string_view digits) {
    if (digits.empty() || digits.size() > 7 || !std::all_of(digits.begin(), digits.end(), scan::isDigit))
        return std::nullopt;
    char32_t codePoint = 0;
    for (char c : digits)
        codePoint = codePoint * 10 + static_cast<char32_t>(c - '0');
    if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return std::nullopt;
    return ansiSubstitute(codePoint);
}

// Numeric references, left to right: "&#x..;" gives one character per pair of hex digits, "&#ddd;" the character
// of that number. A replacement is not scanned again.
void replaceNumericReferences(std::string& text) {
    std::size_t start = text.find("&#");
    while (start != std::string::npos) {
        const std::size_t end = text.find(';', start + 2);
        if (end == std::string::npos) return;
        const std::string_view body = std::string_view(text).substr(start + 2, end - start - 2);
        std::string replacement;
        if (body.starts_with('x')) {
            replacement = bytesOfHexDigits(body.substr(1));
        } else if (const auto character = characterOfDecimal(body)) {
            replacement.assign(1, *character);
        } else {
            start = text.find("&#", start + 2);
            continue;
        }
        text.replace(start, end + 1 - start, replacement);
        start = text.find("&#", start + replacement.size());
    }
}

void eraseFirst(std::string& text, std::string_view pattern) {
    const std::size_t p = text.find(pattern);
    if (p != std::string::npos) text.erase(p, pattern.size());
}

} // namespace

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
