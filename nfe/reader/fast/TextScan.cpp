/*
 * Finds substrings in a text and reports their offset from the start of that text, or npos. find
 * chooses a method by the pattern's length, while findIgnoringCase handles patterns whose letters
 * may be in either case. The tag helpers build a whole tag as the pattern and pass it to one of
 * these two, and findEach looks for several patterns in a single pass. With SSE2, blocks are used
 * only while every load stays inside the text, and a plain loop finishes the rest. Nothing is kept
 * between calls.
 */
#include "nfe/reader/fast/TextScan.h"

#include "nfe/reader/fast/Simd.h"
#include <cstring>
#include <string>

namespace gondar::nfe::scan {

namespace {

// Reads b.size() characters at `a` without a bound of its own, so the caller must know that many
// are there.
bool equalIgnoringCase(const char* a, std::string_view b) {
    for (std::size_t i = 0; i < b.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

#if GONDAR_SCAN_SSE2

constexpr bool isAsciiLetter(char c) {
    return asciiUpper(c) != asciiLower(c);
}

// Tests sixteen bytes at once for one character of a pattern; a letter of a pattern searched in either case is
// compared with bit 5 set on both sides, which joins exactly its two cases.
struct ByteFilter {
    // Only letters are folded: 'N' (0x4E) and 'n' both become 0x6E. Folding '_' (0x5F) as well
    // would let 0x7F pass for it, so other characters keep a zero mask and must match exactly.
    ByteFilter(char c, bool ignoreCase) {
        const bool fold = ignoreCase && isAsciiLetter(c);
        orMask = _mm_set1_epi8(fold ? 0x20 : 0);
        target = _mm_set1_epi8(fold ? static_cast<char>(c | 0x20) : c);
    }
    __m128i matches(const char* at) const {
        return _mm_cmpeq_epi8(_mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), orMask), target);
    }
    __m128i orMask;
    __m128i target;
};

bool matchesAt(const char* at, std::string_view pattern, bool ignoreCase) {
    return ignoreCase ? equalIgnoringCase(at, pattern) : std::memcmp(at, pattern.data(), pattern.size()) == 0;
}

// Sixteen candidate positions at a time: those where three characters of the pattern (the first, the third or
// second, and the last) are in place; only these are compared in full.
std::size_t findBlockwise(std::string_view text, std::string_view pattern, std::size_t from, bool ignoreCase) {
    const std::size_t m = pattern.size();
    // Stays within short patterns: with two characters the middle is the last one, with one
    // character all three filters test the same byte.
    const std::size_t middle = m > 2 ? 2 : m - 1;
    const ByteFilter first(pattern[0], ignoreCase);
    const ByteFilter inside(pattern[middle], ignoreCase);
    const ByteFilter last(pattern[m - 1], ignoreCase);
    const char* base = text.data();
    std::size_t at = from;
    // The load for the last character reaches furthest, up to at + m + 14. The bound covers it,
    // and so also the full comparison of the block's last candidate, at + 15. With m = 6 and 40
    // characters, blocks start at 0 and 16, and the loop below tries 32 to 34.
    for (; at + m - 1 + 16 <= text.size(); at += 16) {
        const __m128i hits = _mm_and_si128(_mm_and_si128(first.matches(base + at), inside.matches(base + at + middle)),
                                           last.matches(base + at + m - 1));
        // Bits are taken from the lowest up, each round clearing the one just tried, so the first
        // full match is also the leftmost.
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0; mask &= mask - 1) {
            const std::size_t candidate = at + static_cast<std::size_t>(__builtin_ctz(mask));
            if (matchesAt(base + candidate, pattern, ignoreCase)) return candidate;
        }
    }
    for (; at + m <= text.size(); ++at)
        if (matchesAt(base + at, pattern, ignoreCase)) return at;
    return npos;
}

#endif

// From this length on, skipping ahead by the pattern's last character goes faster than testing every position.
constexpr std::size_t kLongPattern = 16;

// Horspool's search: the character under the pattern's end tells how far the pattern can move.
std::size_t findLong(std::string_view text, std::string_view pattern, std::size_t from) {
    const std::size_t m = pattern.size();
    std::size_t shift[256];
    for (std::size_t& s : shift)
        s = m;
    // The pattern's last character is left out, so no shift is ever 0 and the search always
    // advances. For "<enderDest><xLgr" (m = 16), 'g' shifts by 1, 'r' by 10 because of its earlier
    // place at index 5, and a character not in the pattern by 16.
    for (std::size_t i = 0; i + 1 < m; ++i)
        shift[static_cast<unsigned char>(pattern[i])] = m - 1 - i;
    const char last = pattern[m - 1];
    for (std::size_t at = from; at + m <= text.size();) {
        const char c = text[at + m - 1];
        if (c == last && std::memcmp(text.data() + at, pattern.data(), m - 1) == 0) return at;
        at += shift[static_cast<unsigned char>(c)];
    }
    return npos;
}

} // namespace

// found[i] receives the first offset of patterns[i] at or after `from`, or npos, so `found` needs
// at least as many places as there are patterns. Up to three patterns may take the block path,
// which relies on them sharing their first two characters and having at least three each.
void findEach(std::string_view text, std::span<const std::string_view> patterns, std::span<std::size_t> found,
              std::size_t from) {
    std::size_t missing = patterns.size();
    for (std::size_t& position : found)
        position = npos;
    // Positions are tried in ascending order and a filled place is not overwritten, which keeps
    // the first occurrence. Several patterns may match at the same position.
    const auto tryAt = [&](std::size_t at) {
        for (std::size_t i = 0; i < patterns.size(); ++i)
            if (found[i] == npos && at + patterns[i].size() <= text.size() &&
                std::memcmp(text.data() + at, patterns[i].data(), patterns[i].size()) == 0) {
                found[i] = at;
                --missing;
            }
    };
    std::size_t at = from;
#if GONDAR_SCAN_SSE2
    // Candidates: the two characters all patterns start with, followed by the third character of one of them (up to
    // three patterns; more are searched position by position).
    if (patterns.size() <= 3) {
        const __m128i first = _mm_set1_epi8(patterns[0][0]);
        const __m128i second = _mm_set1_epi8(patterns[0][1]);
        // Three third characters to compare with, the first pattern's standing in for missing ones.
        const auto thirdOf = [&](std::size_t i) { return _mm_set1_epi8(patterns[i < patterns.size() ? i : 0][2]); };
        const __m128i thirdA = thirdOf(0);
        const __m128i thirdB = thirdOf(1);
        const __m128i thirdC = thirdOf(2);
        // Eighteen characters are needed because the third load starts two further on. The scan
        // stops once no pattern is missing.
        for (; missing != 0 && at + 18 <= text.size(); at += 16) {
            const char* block = text.data() + at;
            const __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block)), first);
            const __m128i b = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 1)), second);
            const __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 2));
            const __m128i c = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(third, thirdA), _mm_cmpeq_epi8(third, thirdB)),
                                           _mm_cmpeq_epi8(third, thirdC));
            for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(a, b), c))); mask != 0;
                 mask &= mask - 1)
                tryAt(at + static_cast<std::size_t>(__builtin_ctz(mask)));
        }
    }
#endif
    for (; missing != 0 && at < text.size(); ++at)
        tryAt(at);
}

std::size_t findChar(std::string_view text, char c, std::size_t from) {
    const char* base = text.data();
    std::size_t at = from;
#if GONDAR_SCAN_SSE2
    const __m128i wanted = _mm_set1_epi8(c);
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
        if (mask != 0) return at + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    for (; at < text.size(); ++at)
        if (base[at] == c) return at;
    return npos;
}

std::size_t find(std::string_view text, std::string_view pattern, std::size_t from) {
    // Testing `from` first keeps the subtraction from wrapping around.
    if (from > text.size() || pattern.size() > text.size() - from) return npos;
    if (pattern.empty()) return from;
    if (pattern.size() == 1) {
        const void* hit = std::memchr(text.data() + from, pattern[0], text.size() - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : npos;
    }
    // Two characters that do not open a tag, such as a line break: the first is rare in markup, and memchr skips
    // far between its occurrences.
    if (pattern.size() == 2 && pattern[0] != '<') {
        for (std::size_t at = from; at + 1 < text.size();) {
            // The text's last character is left out of the search, so a hit always has a following
            // character to compare.
            const void* hit = std::memchr(text.data() + at, pattern[0], text.size() - 1 - at);
            if (!hit) return npos;
            at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
            if (text[at + 1] == pattern[1]) return at;
            ++at;
        }
        return npos;
    }
    if (pattern.size() >= kLongPattern) return findLong(text, pattern, from);
#if GONDAR_SCAN_SSE2
    return findBlockwise(text, pattern, from, false);
#else
    return text.find(pattern, from);
#endif
}

std::size_t findIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from) {
    if (from > text.size() || pattern.size() > text.size() - from) return npos;
    if (pattern.empty()) return from;
#if GONDAR_SCAN_SSE2
    return findBlockwise(text, pattern, from, true);
#else
    const std::size_t m = pattern.size();
    std::size_t shift[256];
    for (std::size_t& s : shift)
        s = m;
    // Pattern and text are both upper-cased before the table is used, so either case gives the
    // same shift. For "aBa", 'A' shifts by 2, 'B' by 1 and anything else by 3.
    for (std::size_t i = 0; i + 1 < m; ++i)
        shift[static_cast<unsigned char>(asciiUpper(pattern[i]))] = m - 1 - i;
    const char last = asciiUpper(pattern[m - 1]);
    for (std::size_t at = from; at + m <= text.size();) {
        const char c = asciiUpper(text[at + m - 1]);
        if (c == last && equalIgnoringCase(text.data() + at, pattern.substr(0, m - 1))) return at;
        at += shift[static_cast<unsigned char>(c)];
    }
    return npos;
#endif
}

// The '>' must follow the name directly, so a tag with attributes is not found.
std::size_t findTagIgnoringCase(std::string_view text, std::string_view tag, bool closing) {
    std::string pattern(closing ? "</" : "<");
    pattern.append(tag).push_back('>');
    return findIgnoringCase(text, pattern);
}

std::size_t findMarkup(std::string_view text, std::string_view name, char closer, bool closing) {
    char small[128];
    std::string large;
    const std::size_t length = (closing ? 2 : 1) + name.size() + 1;
    if (length > text.size()) return npos;
    char* pattern = small;
    // The pattern is built on the stack up to 128 characters, such as 6 for "</NFe>"; a longer one
    // lives in `large`, which has to outlast the search.
    if (length > sizeof small) {
        large.resize(length);
        pattern = large.data();
    }
    std::size_t at = 0;
    pattern[at++] = '<';
    if (closing) pattern[at++] = '/';
    if (!name.empty()) std::memcpy(pattern + at, name.data(), name.size());
    pattern[length - 1] = closer;
    return find(text, std::string_view(pattern, length));
}

// The result is a view into `text`. It is empty both when the pattern is absent and when it ends
// the text.
std::string_view after(std::string_view text, std::string_view pattern) {
    const std::size_t p = find(text, pattern);
    return p == npos ? std::string_view{} : text.substr(p + pattern.size());
}

} // namespace gondar::nfe::scan
