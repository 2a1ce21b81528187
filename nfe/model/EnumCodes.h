#pragma once
// Translation between enumeration members and the text codes of the NF-e layout. Every enumeration has a code
// table (EnumCodes<E>::table, in entry order); its first entry is what an unknown code falls back to.
#include <cstddef>
#include <string_view>

namespace gondar::nfe {

template <typename E> struct EnumCode {
    std::string_view code;
    E member;
};

// Specialised for each enumeration with `static constexpr EnumCode<E> table[]`.
template <typename E> struct EnumCodes;

namespace detail {
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
} // namespace detail

// The member whose code equals `code` regardless of case; the table's first entry when none does.
template <typename E> constexpr E enumFromCode(std::string_view code) {
    for (const auto& entry : EnumCodes<E>::table)
        if (detail::equalsIgnoringAsciiCase(entry.code, code)) return entry.member;
    return EnumCodes<E>::table[0].member;
}

// The member's code. A member listed twice (an empty fallback code and its real code) gets its non-empty code, so
// what is written can be read back.
template <typename E> constexpr std::string_view enumToCode(E member) {
    std::string_view found;
    for (const auto& entry : EnumCodes<E>::table) {
        if (entry.member != member) continue;
        if (!entry.code.empty()) return entry.code;
        found = entry.code;
    }
    return found;
}

// The member an unknown code falls back to, which is also the default of a field of this type.
template <typename E> constexpr E enumFirstEntry() {
    return EnumCodes<E>::table[0].member;
}

} // namespace gondar::nfe
