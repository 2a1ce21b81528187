#pragma once
// Typed and imported texts are compared and used without the blanks and control characters (codes up to 32)
// at either end.
#include <string_view>

namespace gondar::store {

inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace gondar::store
