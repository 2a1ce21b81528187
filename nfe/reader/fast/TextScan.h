#pragma once
// Plain substring search over the Windows-1252 text of a document. The reader never copies a group to look into it:
// everything here works on views, and positions are 0-based offsets (npos when absent).
#include <cstddef>
#include <span>
#include <string_view>

namespace gondar::nfe::scan {

inline constexpr std::size_t npos = std::string_view::npos;

// What trimming removes: every control character and the space, as the original text tools do.
constexpr bool isTrimmed(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

inline std::string_view trimLeft(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isTrimmed(text[i]))
        ++i;
    return text.substr(i);
}
inline std::string_view trimRight(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && isTrimmed(text[n - 1]))
        --n;
    return text.substr(0, n);
}
inline std::string_view trim(std::string_view text) {
    return trimRight(trimLeft(text));
}

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-sensitive search from `from` on. It skips ahead by the whole pattern where it can, which matters in markup,
// where the first character of most patterns ('<') comes every few bytes.
std::size_t find(std::string_view text, std::string_view pattern, std::size_t from = 0);
inline bool contains(std::string_view text, std::string_view pattern) {
    return find(text, pattern) != npos;
}

// Whether the text holds `a` or `b`: one pass, where find_first_of would search the pair at every character.
constexpr bool containsEither(std::string_view text, char a, char b) {
    for (char c : text)
        if (c == a || c == b) return true;
    return false;
}

// The first `c` from `from` on. For the near hits of markup, where the set-up of memchr costs more than the search.
std::size_t findChar(std::string_view text, char c, std::size_t from = 0);

// The first occurrence of each pattern from `from` on (npos where there is none), in one pass over the text. Every
// pattern must be at least three characters long and start with the same two characters.
void findEach(std::string_view text, std::span<const std::string_view> patterns, std::span<std::size_t> found,
              std::size_t from = 0);

// Search that treats ASCII letters of either case as equal (other bytes must match exactly).
std::size_t findIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from = 0);

// The first "<tag>" (or "</tag>" when `closing`), letters of the tag in either case; no string is built for it.
std::size_t findTagIgnoringCase(std::string_view text, std::string_view tag, bool closing);

// The first "<name" + closer (or "</name" + closer when `closing`), case-sensitive; no string is built for it.
std::size_t findMarkup(std::string_view text, std::string_view name, char closer, bool closing);

// The text after the first `pattern`, or the empty view when it is absent.
std::string_view after(std::string_view text, std::string_view pattern);

} // namespace gondar::nfe::scan
