#include "nfe/reader/AnsiDecoding.h"

#include "nfe/reader/TextScan.h"
#include "nfe/text/Cp1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace gondar::nfe {
namespace {

constexpr std::size_t kDeclarationWindow = 50;

// Base letters of U+0100..U+017F; "?" where the code page has the letter itself or no look-alike exists.
constexpr std::string_view kLatinExtendedA = "AaAaAaCcCcCcCcDd"
                                             "DdEeEeEeEeEeGgGg"
                                             "GgGgHhHhIiIiIiIi"
                                             "Ii??JjKkkLlLlLlL"
                                             "lLlNnNnNnnNnOoOo"
                                             "Oo??RrRrRrSsSsSs"
                                             "??TtTtTtUuUuUuUu"
                                             "UuUuWwYy?ZzZz??s";

char ansiSubstitute(char32_t codePoint) {
    const int byte = text::codePointToCp1252(codePoint);
    if (byte >= 0) return static_cast<char>(byte);
    if (codePoint >= 0x100 && codePoint < 0x180) return kLatinExtendedA[codePoint - 0x100];
    return '?';
}

// Eight bytes at a time: whole documents pass through here.
bool isAscii(std::string_view bytes) {
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
    return true;
}

void removeFirstDeclaration(std::string& text) {
    const std::size_t start = scan::find(text, "<?");
    if (start == scan::npos) return;
    const std::size_t end = scan::find(text, "?>", start + 2);
    if (end != scan::npos) text.erase(start, end + 2 - start);
}

} // namespace

bool declaresUtf8(std::string_view ansiText) {
    std::string head(ansiText.substr(0, kDeclarationWindow));
    std::transform(head.begin(), head.end(), head.begin(), scan::asciiLower);
    const std::size_t encoding = head.find("encoding");
    return encoding != std::string::npos && head.find("utf-8", encoding + 8) != std::string::npos;
}

std::string reduceToAnsi(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t ascii = pos;
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80)
            ++ascii;
        out.append(utf8.substr(pos, ascii - pos));
        pos = ascii;
        if (pos < utf8.size()) out.push_back(ansiSubstitute(text::decodeUtf8(utf8, pos)));
    }
    return out;
}

std::string ansiToUtf8(std::string_view ansi) {
    return isAscii(ansi) ? std::string(ansi) : text::cp1252ToUtf8(ansi);
}

std::string decodeNfeText(std::string ansiText) {
    if (!declaresUtf8(ansiText)) return ansiText;
    // An ASCII byte is the same character before and after UTF-8 decoding, and decoding never makes one out of
    // other bytes, so the declaration can go before the bytes are decoded.
    removeFirstDeclaration(ansiText);
    return reduceToAnsi(ansiText);
}

} // namespace gondar::nfe
