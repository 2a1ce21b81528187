#pragma once
// A tag name as the tag index looks it up: whether it can be indexed at all, its first eight characters with their
// letters folded packed into one number, and a hash. Worked out once per name (while compiling, for the names
// written in the reader's code) instead of at every search.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gondar::nfe {

namespace tagname {

// The characters a tag name is made of in the index: letters, digits, '_', '-' and '.'.
inline constexpr std::array<bool, 256> kNameCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                             (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    return table;
}();

constexpr bool isNameCharacter(char c) {
    return kNameCharacters[static_cast<unsigned char>(c)];
}

// Longer names are not indexed; searches for them scan.
inline constexpr std::size_t kLongest = 64;

// Among name characters, setting bit 5 turns an upper-case letter into its lower-case one and changes nothing else
// into another name character, so it compares names without regard to letter case.
constexpr std::uint64_t folded(char c) {
    return static_cast<unsigned char>(c) | 0x20u;
}

// The folded first eight characters, the first in the lowest byte, zero bytes after a shorter name.
constexpr std::uint64_t headOf(const char* name, std::size_t length) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < length && i < 8; ++i)
        head |= folded(name[i]) << (8 * i);
    return head;
}

constexpr bool sameFoldedName(const char* a, const char* b, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (folded(a[i]) != folded(b[i])) return false;
    return true;
}

constexpr std::uint32_t hashOf(std::uint64_t head, std::size_t length, char last) {
    const std::uint64_t mixed = (head ^ (folded(last) << 56) ^ length) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(mixed >> 32);
}

} // namespace tagname

class TagName {
public:
    // A name written in the code: everything is worked out while compiling.
    template <std::size_t N>
    consteval TagName(const char (&literal)[N])
        : text_(literal, N - 1), head_(headIfIndexable(text_)), hash_(hashIfIndexable(text_)),
          indexable_(isIndexable(text_)) {}

    // No name: what an omitted end tag is, which then stands for the start tag.
    constexpr TagName() = default;

    // Any other text, at run time.
    static constexpr TagName of(std::string_view name) { return TagName(name); }

    constexpr std::string_view text() const { return text_; }
    constexpr std::size_t size() const { return text_.size(); }
    // Only names of name characters, 1 to 64 of them, are in the index.
    constexpr bool indexable() const { return indexable_; }
    constexpr std::uint64_t head() const { return head_; }
    constexpr std::uint32_t hash() const { return hash_; }

private:
    // At run time each part is worked out once (the names of the reform's groups come this way, many per item).
    constexpr explicit TagName(std::string_view name) : text_(name), indexable_(isIndexable(name)) {
        if (!indexable_) return;
        head_ = tagname::headOf(name.data(), name.size());
        hash_ = tagname::hashOf(head_, name.size(), name.back());
    }

    static constexpr bool isIndexable(std::string_view name) {
        if (name.empty() || name.size() > tagname::kLongest) return false;
        for (char c : name)
            if (!tagname::isNameCharacter(c)) return false;
        return true;
    }
    static constexpr std::uint64_t headIfIndexable(std::string_view name) {
        return isIndexable(name) ? tagname::headOf(name.data(), name.size()) : 0;
    }
    static constexpr std::uint32_t hashIfIndexable(std::string_view name) {
        return isIndexable(name) ? tagname::hashOf(headIfIndexable(name), name.size(), name.back()) : 0;
    }

    // The flag goes last: clang 14 misplaces the members behind padding in the middle of a consteval result.
    std::string_view text_;
    std::uint64_t head_ = 0;
    std::uint32_t hash_ = 0;
    bool indexable_ = false;
};

} // namespace gondar::nfe
