#include "nfe/reader/CharacterReferences.h"

#include "nfe/reader/TextScan.h"

#include <algorithm>
#include <array>

namespace gondar::nfe {
namespace {

constexpr std::array<CharacterReference, 32> kDocumentReferences = {{
    {"&amp;", '&'},         {"&lt;", '<'},          {"&gt;", '>'},          {"&quot;", '"'},
    {"&#39;", '\''},        {"&aacute;", '\xE1'},   {"&Aacute;", '\xC1'},   {"&acirc;", '\xE2'},
    {"&Acirc;", '\xC2'},    {"&atilde;", '\xE3'},   {"&Atilde;", '\xC3'},   {"&agrave;", '\xE0'},
    {"&Agrave;", '\xC0'},   {"&eacute;", '\xE9'},   {"&Eacute;", '\xC9'},   {"&ecirc;", '\xEA'},
    {"&Ecirc;", '\xCA'},    {"&iacute;", '\xED'},   {"&Iacute;", '\xCD'},   {"&oacute;", '\xF3'},
    {"&Oacute;", '\xD3'},   {"&otilde;", '\xF5'},   {"&Otilde;", '\xD5'},   {"&ocirc;", '\xF4'},
    {"&Ocirc;", '\xD4'},    {"&uacute;", '\xFA'},   {"&Uacute;", '\xDA'},   {"&uuml;", '\xFC'},
    {"&Uuml;", '\xDC'},     {"&ccedil;", '\xE7'},   {"&Ccedil;", '\xC7'},   {"&apos;", '\''},
}};

// The five references every text field resolves, "&amp;" first.
constexpr std::span<const CharacterReference> kFieldReferences{kDocumentReferences.data(), 5};

constexpr std::string_view kDefaultNamespace = " xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

// Replaces every occurrence of the references in `table` in one left-to-right pass, in place. One pass gives what
// applying them one after another gives as long as no replacement character is '&' or ';' and no reference holds
// either inside: then a replacement can neither create nor break another reference.
void replaceInOnePass(std::string& text, std::span<const CharacterReference> table) {
    std::size_t read = text.find('&');
    if (read == std::string::npos)
        return;
    std::size_t write = read;
    while (read < text.size()) {
        if (text[read] == '&') {
            const std::string_view rest = std::string_view(text).substr(read);
            const auto hit = std::find_if(table.begin(), table.end(),
                                          [&](const CharacterReference& r) { return rest.starts_with(r.reference); });
            if (hit != table.end()) {
                text[write++] = hit->character;
                read += hit->reference.size();
                continue;
            }
        }
        text[write++] = text[read++];
    }
    text.resize(write);
}

// "&amp;" alone first: its '&' may start a reference that the later entries then resolve.
void replaceInTableOrder(std::string& text, std::span<const CharacterReference> table) {
    replaceInOnePass(text, table.first(1));
    replaceInOnePass(text, table.subspan(1));
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexValue(char c) {
    if (c <= '9')
        return c - '0';
    return (scan::asciiUpper(c) - 'A') + 10;
}

std::string bytesOfHexDigits(std::string_view digits) {
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit))
        return std::string(digits);
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int value = hexValue(digits[i]);
        if (i + 1 < digits.size())
            value = value * 16 + hexValue(digits[i + 1]);
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

void replaceHexReferences(std::string& text) {
    std::size_t start = text.find("&#x");
    while (start != std::string::npos) {
        const std::size_t end = text.find(';', start + 3);
        if (end == std::string::npos)
            return;
        const std::string replacement = bytesOfHexDigits(std::string_view(text).substr(start + 3, end - start - 3));
        text.replace(start, end + 1 - start, replacement);
        start = text.find("&#x", start + replacement.size());
    }
}

void eraseFirst(std::string& text, std::string_view pattern) {
    const std::size_t p = text.find(pattern);
    if (p != std::string::npos)
        text.erase(p, pattern.size());
}

} // namespace

std::span<const CharacterReference> documentReferences() { return kDocumentReferences; }

void replaceDocumentReferences(std::string& text) { replaceInTableOrder(text, kDocumentReferences); }

void removeDefaultNamespace(std::string& text) {
    std::size_t read = text.find(kDefaultNamespace);
    if (read == std::string::npos)
        return;
    std::size_t write = read;
    while (read != std::string::npos) {
        read += kDefaultNamespace.size();
        const std::size_t next = text.find(kDefaultNamespace, read);
        const std::size_t stop = next == std::string::npos ? text.size() : next;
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
        replaceHexReferences(text);
    }
    return std::string(scan::trim(text));
}

} // namespace gondar::nfe
