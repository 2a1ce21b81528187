/*
 * Trims text and searches it for exact or case-folded patterns and for tags built from a name.
 * Searches return an offset from the start of the whole text, even when they begin further in, or
 * npos. The trimming functions and after return views into the caller's buffer, which must outlive
 * them. The tag searches only assemble a pattern and hand it to one of the two general searches.
 */
#include "nfe/reader/TextScan.h"

#include <cstring>
#include <string.h> // memmem
#include <string>

namespace gondar::nfe::scan {

std::string_view trimLeft(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isTrimmed(text[i]))
        ++i;
    return text.substr(i);
}

std::string_view trimRight(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && isTrimmed(text[n - 1]))
        --n;
    return text.substr(0, n);
}

namespace {

bool equalIgnoringCase(const char* a, std::string_view b) {
    for (std::size_t i = 0; i < b.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

} // namespace

std::size_t find(std::string_view text, std::string_view pattern, std::size_t from) {
    // Subtracting after from has been checked avoids the overflow that from + pattern.size() could
    // have with a huge from.
    if (from > text.size() || pattern.size() > text.size() - from) return npos;
    if (pattern.empty()) return from;
    const void* hit = ::memmem(text.data() + from, text.size() - from, pattern.data(), pattern.size());
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : npos;
}

// Horspool's search with ASCII letters folded: the text is stepped through by the distance the folded character
// under the pattern's end allows, instead of stopping at every occurrence of the first character.
std::size_t findIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from) {
    if (from > text.size() || pattern.size() > text.size() - from) return npos;
    if (pattern.empty()) return from;
    const std::size_t m = pattern.size();
    std::size_t shift[256];
    for (std::size_t& s : shift)
        s = m;
    // For "<tag>" the distances are 4 for '<', 3 for T, 2 for A and 1 for G; other characters keep
    // 5. The last character is left out, since its distance of 0 would stop the loop from
    // advancing.
    for (std::size_t i = 0; i + 1 < m; ++i)
        shift[static_cast<unsigned char>(asciiUpper(pattern[i]))] = m - 1 - i;
    const char last = asciiUpper(pattern[m - 1]);
    for (std::size_t at = from; at + m <= text.size();) {
        const char c = asciiUpper(text[at + m - 1]);
        if (c == last && equalIgnoringCase(text.data() + at, pattern.substr(0, m - 1))) return at;
        at += shift[static_cast<unsigned char>(c)];
    }
    return npos;
}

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
    // Names of up to 126 characters, or 125 in a closing tag, fit the stack buffer and need no
    // allocation.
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

std::string_view after(std::string_view text, std::string_view pattern) {
    const std::size_t p = find(text, pattern);
    // An empty result means either that the pattern is missing or that nothing follows it.
    return p == npos ? std::string_view{} : text.substr(p + pattern.size());
}

} // namespace gondar::nfe::scan
