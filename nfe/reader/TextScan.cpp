#include "nfe/reader/TextScan.h"

#include <cstring>
#include <string>
#include <string.h> // memmem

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
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    return true;
}

// Next position at or after `from` holding `c` in either case.
std::size_t findCharIgnoringCase(std::string_view text, char c, std::size_t from) {
    const char upper = asciiUpper(c);
    const char lower = asciiLower(c);
    if (upper == lower) {
        const void* hit = std::memchr(text.data() + from, c, text.size() - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : npos;
    }
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == upper || text[i] == lower)
            return i;
    return npos;
}

} // namespace

std::size_t findIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from) {
    if (from > text.size() || pattern.size() > text.size() - from)
        return npos;
    if (pattern.empty())
        return from;
    const std::size_t last = text.size() - pattern.size();
    for (std::size_t i = from; i <= last; ++i) {
        i = findCharIgnoringCase(text, pattern[0], i);
        if (i == npos || i > last)
            return npos;
        if (equalIgnoringCase(text.data() + i + 1, pattern.substr(1)))
            return i;
    }
    return npos;
}

std::size_t findTagIgnoringCase(std::string_view text, std::string_view tag, bool closing) {
    const std::size_t open = closing ? 2 : 1; // "<" or "</" before the name
    const std::size_t length = open + tag.size() + 1;
    if (length > text.size())
        return npos;
    const std::size_t last = text.size() - length;
    const char* base = text.data();
    for (std::size_t i = 0; i <= last;) {
        const void* hit = std::memchr(base + i, '<', last + 1 - i);
        if (!hit)
            return npos;
        i = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
        if ((!closing || base[i + 1] == '/') && base[i + length - 1] == '>' && equalIgnoringCase(base + i + open, tag))
            return i;
        ++i;
    }
    return npos;
}

std::size_t findMarkup(std::string_view text, std::string_view name, char closer, bool closing) {
    // The whole pattern at once: a skipping search beats stopping at every '<' of the markup.
    char small[128];
    std::string large;
    const std::size_t length = (closing ? 2 : 1) + name.size() + 1;
    if (length > text.size())
        return npos;
    char* pattern = small;
    if (length > sizeof small) {
        large.resize(length);
        pattern = large.data();
    }
    std::size_t at = 0;
    pattern[at++] = '<';
    if (closing)
        pattern[at++] = '/';
    if (!name.empty())
        std::memcpy(pattern + at, name.data(), name.size());
    pattern[length - 1] = closer;
    const void* hit = ::memmem(text.data(), text.size(), pattern, length);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : npos;
}

std::string_view after(std::string_view text, std::string_view pattern) {
    const std::size_t p = text.find(pattern);
    return p == npos ? std::string_view{} : text.substr(p + pattern.size());
}

} // namespace gondar::nfe::scan
