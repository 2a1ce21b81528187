#include "nfe/reader/DocumentPreparation.h"

#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/CharacterReferences.h"
#include "nfe/reader/fast/Simd.h"
#include "nfe/reader/fast/TextScan.h"

#include <cstring>

namespace gondar::nfe {

std::string xmlOriginal(std::string_view ansiDocument) {
    constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    std::string original;
    if (!declaresUtf8(ansiDocument)) original.append(kDeclaration);
    appendAnsiAsUtf8(original, ansiDocument);
    return original;
}

bool holdsSignature(std::string_view text) {
    return scan::findIgnoringCase(text, "<signature") != scan::npos;
}

std::string withoutCommentsOrCdata(std::string_view text) {
    constexpr std::string_view kCommentStart = "<!--", kCommentEnd = "-->";
    constexpr std::string_view kCdataStart = "<![CDATA[", kCdataEnd = "]]>";
    std::string out;
    std::size_t read = 0;
    // Every tag starts with '<': the pair is looked for sixteen bytes at a time rather than at each '<'.
    for (std::size_t open = scan::find(text, "<!"); open != scan::npos; open = scan::find(text, "<!", read)) {
        const std::string_view rest = text.substr(open);
        const bool comment = rest.starts_with(kCommentStart);
        if (!comment && !rest.starts_with(kCdataStart)) {
            out.append(text.substr(read, open + 2 - read));
            read = open + 2;
            continue;
        }
        if (out.capacity() == 0) out.reserve(text.size());
        out.append(text.substr(read, open - read));
        const std::size_t contentStart = open + (comment ? kCommentStart : kCdataStart).size();
        const std::size_t close = text.find(comment ? kCommentEnd : kCdataEnd, contentStart);
        const std::size_t contentEnd = close == std::string_view::npos ? text.size() : close;
        if (!comment) // the section's characters as escaped text: none of them can open or close a tag any more
            for (const char c : text.substr(contentStart, contentEnd - contentStart))
                out.append(c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string_view(&c, 1));
        read = close == std::string_view::npos ? text.size() : close + 3; // both closers have three characters
    }
    if (read == 0) return std::string(text);
    out.append(text.substr(read));
    return out;
}

namespace {

constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Copies one tag from text[read] ('<') to text[write], tidied; returns where reading goes on.
std::size_t tidyTag(std::string& text, std::size_t read, std::size_t& write) {
    text[write++] = text[read++];
    bool space = false;
    char quote = 0;
    while (read < text.size()) {
        const char c = text[read];
        if (quote != 0) { // a quoted value stays as written
            text[write++] = c;
            ++read;
            if (c == quote) quote = 0;
            continue;
        }
        if (isSpace(c)) {
            space = true;
            ++read;
            continue;
        }
        if (c == '<') break; // not a tag after all: the '<' starts the next one
        const bool slashClose = c == '/' && read + 1 < text.size() && text[read + 1] == '>';
        if (c == '>' || c == '=' || slashClose) {
            space = false;
        } else if (space) {
            text[write++] = ' ';
            space = false;
        }
        text[write++] = c;
        ++read;
        if (c == '>') break;
        if (c == '=')
            while (read < text.size() && isSpace(text[read]))
                ++read;
        if (c == '"' || c == '\'') quote = c;
    }
    return read;
}

// Whether tidying would change c, or stop a tag at it: '<', '>', white space and quotes.
constexpr bool endsPlainRun(char c) {
    return c == '<' || c == '>' || isSpace(c) || c == '"' || c == '\'';
}

// The first character at or after `from` that endsPlainRun, or the size; sixteen at a time where SSE2 is used.
std::size_t plainRunEnd(const std::string& text, std::size_t from) {
#if GONDAR_SCAN_SSE2
    for (; from + 16 <= text.size(); from += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        const auto is = [&](char wanted) { return _mm_cmpeq_epi8(c, _mm_set1_epi8(wanted)); };
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(is('<'), is('>')), _mm_or_si128(is(' '), is('\t'))),
            _mm_or_si128(_mm_or_si128(is('\r'), is('\n')), _mm_or_si128(is('"'), is('\''))));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0) return from + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    while (from < text.size() && !endsPlainRun(text[from]))
        ++from;
    return from;
}

// Where a tag starting at text[open] ('<') ends when tidying would leave it as it is: one with neither white space
// nor a quote before its '>' (or before the next '<', or the end, where tidying stops too). npos for any other tag.
std::size_t endOfUntouchedTag(const std::string& text, std::size_t open) {
    const std::size_t stop = plainRunEnd(text, open + 1);
    if (stop == text.size()) return stop;
    if (text[stop] == '>') return stop + 1;
    if (text[stop] == '<') return stop;
    return std::string::npos;
}

} // namespace

std::string withTagsTidied(std::string text) {
    std::size_t read = text.find('<');
    if (read == std::string::npos) return text;
    std::size_t write = read;
    while (read < text.size()) {
        const bool tag = text[read] == '<' && read + 1 < text.size() && text[read + 1] != '!' && text[read + 1] != '?';
        // Nearly every tag of a document is a bare "<name>" or "</name>", which is copied as it stands.
        const std::size_t untouched = tag ? endOfUntouchedTag(text, read) : std::string::npos;
        if (tag && untouched == std::string::npos) {
            read = tidyTag(text, read, write);
            continue;
        }
        const std::size_t next = scan::findChar(text, '<', tag ? untouched : read + 1);
        const std::size_t stop = next == std::string::npos ? text.size() : next;
        if (write != read) std::memmove(text.data() + write, text.data() + read, stop - read);
        write += stop - read;
        read = stop;
    }
    text.resize(write);
    return text;
}

std::string cleanedMarkup(std::string_view text) {
    return withTagsTidied(withoutCommentsOrCdata(text));
}

std::string preparedDocument(std::string_view ansiDocument) {
    std::string text = cleanedMarkup(decodeNfeText(std::string(ansiDocument)));
    removeDefaultNamespace(text);
    return text;
}

} // namespace gondar::nfe
