#include "nfe/reader/AnsiDecoding.h"

#include "nfe/reader/fast/TextScan.h"
#include "nfe/text/Cp1252.h"

#include "nfe/reader/fast/Simd.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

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

} // namespace

char ansiSubstitute(char32_t codePoint) {
    const int byte = text::codePointToCp1252(codePoint);
    if (byte >= 0) return static_cast<char>(byte);
    if (codePoint >= 0x100 && codePoint < 0x180) return kLatinExtendedA[codePoint - 0x100];
    return '?';
}

namespace {

// The first byte from `from` on that is not ASCII, or the size when there is none. Sixteen bytes at a time (eight
// without SSE2): whole documents pass through here, and most of their bytes are ASCII.
std::size_t nextNonAscii(std::string_view bytes, std::size_t from) {
    std::size_t i = from;
#if GONDAR_SCAN_SSE2
    for (; i + 16 <= bytes.size(); i += 16) {
        const auto high = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i))));
        if (high != 0) return i + static_cast<std::size_t>(__builtin_ctz(high));
    }
#endif
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080ull) break;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

// The UTF-8 form of each byte 0x80..0xFF of the code page, worked out once.
struct HighByteForms {
    HighByteForms() {
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            std::string form;
            text::appendUtf8(form, text::cp1252ToCodePoint(static_cast<unsigned char>(byte)));
            Form& entry = forms[static_cast<std::size_t>(byte - 0x80)];
            entry.length = static_cast<unsigned char>(form.size());
            std::memcpy(entry.bytes, form.data(), form.size());
        }
    }
    struct Form {
        char bytes[4];
        unsigned char length;
    };
    const Form& of(char byte) const { return forms[static_cast<unsigned char>(byte) - 0x80]; }
    Form forms[128];
};

const HighByteForms& highByteForms() {
    static const HighByteForms forms;
    return forms;
}

// Reduces text[from..] to Windows-1252 in place: a UTF-8 sequence never gets longer as one character of the code
// page, so what is written never overtakes what is still to be read.
void reduceToAnsiFrom(std::string& text, std::size_t from) {
    const std::string_view utf8 = text;
    std::size_t read = nextNonAscii(utf8, from);
    std::size_t write = read;
    while (read < utf8.size()) {
        text[write++] = ansiSubstitute(text::decodeUtf8(utf8, read));
        const std::size_t ascii = nextNonAscii(utf8, read);
        if (write != read) std::memmove(text.data() + write, text.data() + read, ascii - read);
        write += ascii - read;
        read = ascii;
    }
    text.resize(write);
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
    std::string text(utf8);
    reduceToAnsiFrom(text, 0);
    return text;
}

void appendAnsiAsUtf8(std::string& out, std::string_view ansi) {
    std::size_t ascii = nextNonAscii(ansi, 0);
    if (ascii == ansi.size()) {
        out.append(ansi);
        return;
    }
    const HighByteForms& forms = highByteForms();
    std::size_t size = ansi.size();
    for (std::size_t i = ascii; i < ansi.size(); i = nextNonAscii(ansi, i + 1))
        size += forms.of(ansi[i]).length - 1u;
    const std::size_t start = out.size();
    out.resize(start + size);
    char* write = out.data() + start;
    std::size_t read = 0;
    while (read < ansi.size()) {
        std::memcpy(write, ansi.data() + read, ascii - read);
        write += ascii - read;
        read = ascii;
        if (read == ansi.size()) break;
        const auto& form = forms.of(ansi[read++]);
        std::memcpy(write, form.bytes, form.length);
        write += form.length;
        ascii = nextNonAscii(ansi, read);
    }
}

std::string ansiToUtf8(std::string_view ansi) {
    std::string out;
    appendAnsiAsUtf8(out, ansi);
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t at = nextNonAscii(bytes, 0); at < bytes.size(); at = nextNonAscii(bytes, at)) {
        const std::size_t start = at;
        // A malformed sequence decodes as U+FFFD over one byte; a genuine U+FFFD takes three.
        if (text::decodeUtf8(bytes, at) == 0xFFFD && at - start == 1) return false;
    }
    return true;
}

namespace {

// The encoding named by the XML declaration that opens the text, lower-cased; nothing without one.
std::optional<std::string> declaredEncoding(std::string_view text) {
    const std::string_view start = scan::trimLeft(text);
    if (!start.starts_with("<?xml")) return std::nullopt;
    const std::string_view declaration = start.substr(0, start.find("?>"));
    const std::size_t name = declaration.find("encoding");
    if (name == std::string_view::npos) return std::nullopt;
    const std::size_t open = declaration.find_first_of("\"'", name);
    if (open == std::string_view::npos) return std::string();
    const std::size_t close = declaration.find(declaration[open], open + 1);
    std::string value(declaration.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
    std::transform(value.begin(), value.end(), value.begin(), scan::asciiLower);
    return value;
}

// Decoded from UTF-8 (malformed sequences become U+FFFD) without its first declaration, as a declared text is.
std::string decodedUtf8(std::string bytes) {
    removeFirstDeclaration(bytes);
    reduceToAnsiFrom(bytes, 0);
    return bytes;
}

} // namespace

bool declaresEncoding(std::string_view text) {
    return declaredEncoding(text).has_value();
}

std::string decodeNfeBytes(std::string bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(bytes).starts_with(kByteOrderMark)) bytes.erase(0, kByteOrderMark.size());
    if (declaresUtf8(bytes)) return decodeNfeText(std::move(bytes));
    // Also UTF-8: a declaration naming it further on than the first 50 characters, and no declared encoding at all.
    const auto encoding = declaredEncoding(bytes);
    if (encoding ? (*encoding == "utf-8" || *encoding == "utf8") : isValidUtf8(bytes))
        return decodedUtf8(std::move(bytes));
    return bytes;
}

std::string decodeNfeText(std::string ansiText) {
    if (!declaresUtf8(ansiText)) return ansiText;
    // An ASCII byte is the same character before and after UTF-8 decoding, and decoding never makes one out of
    // other bytes, so the declaration can go before the bytes are decoded.
    removeFirstDeclaration(ansiText);
    reduceToAnsiFrom(ansiText, 0);
    return ansiText;
}

} // namespace gondar::nfe
