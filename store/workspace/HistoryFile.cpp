/*
 * Turns history files into lists of UTF-8 entries and back. Reading picks the decoder from the
 * leading byte-order mark, brings the bytes to UTF-8 and only then splits lines, so the line rules
 * are the same for every encoding. Writing goes the other way: the entries are joined in UTF-8,
 * converted as a whole, given a mark where the encoding has one and handed to writeFileAtomically.
 */
#include "store/workspace/HistoryFile.h"

#include "nfe/text/Cp1252.h"
#include "store/workspace/AtomicFile.h"
#include "store/workspace/FileErrors.h"

#include <cerrno>
#include <fstream>
#include <iterator>

namespace gondar::store {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

std::string utf16ToUtf8(std::string_view bytes, bool littleEndian) {
    std::string out;
    // The loop needs a whole two-byte unit, so a single odd byte at the end is not read.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[i + (littleEndian ? 0 : 1)]);
        const auto hi = static_cast<unsigned char>(bytes[i + (littleEndian ? 1 : 0)]);
        char32_t unit = static_cast<char32_t>(hi << 8 | lo);
        // The second unit takes bytes i + 2 and i + 3, hence the bound; a high surrogate too close
        // to the end goes on alone.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) { // a surrogate pair
            const auto lo2 = static_cast<unsigned char>(bytes[i + 2 + (littleEndian ? 0 : 1)]);
            const auto hi2 = static_cast<unsigned char>(bytes[i + 2 + (littleEndian ? 1 : 0)]);
            const char32_t low = static_cast<char32_t>(hi2 << 8 | lo2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                // Together with the loop's own step this passes all four bytes of the pair.
                i += 2;
            }
        }
        text::appendUtf8(out, unit);
    }
    return out;
}

std::string utf8ToUtf16(std::string_view utf8, bool littleEndian) {
    std::string out;
    const auto put = [&](char32_t unit) {
        const char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8);
        out += littleEndian ? std::string{lo, hi} : std::string{hi, lo};
    };
    for (std::size_t pos = 0; pos < utf8.size();) {
        // The loop has no step of its own and relies on this call to move pos forward.
        const char32_t cp = text::decodeUtf8(utf8, pos);
        if (cp < 0x10000) {
            put(cp);
        } else {
            // The reverse of the pairing above: 0x1F600 less 0x10000 is 0xF600, whose upper bits
            // 0x3D give D83D and lower ten bits 0x200 give DE00.
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

// Lines end at CR LF, CR or LF; a break at the very end does not start another entry.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF counts as one break, so "a\r\n\r\nb" gives "a", an empty entry and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throwCannotOpen(file, std::error_code(errno ? errno : ENOENT, std::generic_category()));
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

HistoryList readHistoryFile(const std::filesystem::path& file) {
    const std::string bytes = readAll(file);
    const std::string_view view(bytes);
    HistoryList list;
    std::string text;
    if (view.starts_with(kUtf8Mark)) {
        list.encoding = TextEncoding::Utf8;
        text = bytes.substr(kUtf8Mark.size());
    } else if (view.starts_with(kUtf16LEMark)) {
        list.encoding = TextEncoding::Utf16LE;
        text = utf16ToUtf8(view.substr(2), true);
    } else if (view.starts_with(kUtf16BEMark)) {
        list.encoding = TextEncoding::Utf16BE;
        text = utf16ToUtf8(view.substr(2), false);
    } else {
        // Without a mark the encoding keeps its default, Ansi, and a later write adds no mark
        // either.
        text = text::cp1252ToUtf8(view);
    }
    list.entries = splitLines(text);
    return list;
}

void writeHistoryFile(const std::filesystem::path& file, const std::vector<std::string>& entries,
                      TextEncoding encoding) {
    std::string text;
    // Entries must hold no line break of their own, since the reader would split them there. An
    // empty list leaves only the mark, where there is one.
    for (const auto& entry : entries) text += entry + "\r\n";
    std::string bytes;
    switch (encoding) {
    case TextEncoding::Ansi:
        bytes = text::utf8ToCp1252(text);
        break;
    case TextEncoding::Utf8:
        bytes = std::string(kUtf8Mark) + text;
        break;
    case TextEncoding::Utf16LE:
        bytes = std::string(kUtf16LEMark) + utf8ToUtf16(text, true);
        break;
    case TextEncoding::Utf16BE:
        bytes = std::string(kUtf16BEMark) + utf8ToUtf16(text, false);
        break;
    }
    // Written beside the file and renamed over it, so a failed write leaves the previous list intact.
    writeFileAtomically(file, bytes);
}

} // namespace gondar::store
