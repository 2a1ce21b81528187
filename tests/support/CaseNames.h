#pragma once
// Readable names for parameterised cases: the case's position, then its own text reduced to what a test name may
// hold (letters, digits, '_'), so a failing case can be found in the table by its name.
#include <cctype>
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>

namespace gondar::testing {

inline std::string caseName(std::size_t index, std::string_view text, std::size_t maxLength = 48) {
    std::string name = std::to_string(index) + '_';
    for (const char c : text) {
        if (name.size() >= maxLength) break;
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && std::isalnum(byte))
            name += c;
        else if (name.back() != '_')
            name += '_';
    }
    while (name.back() == '_')
        name.pop_back();
    return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P from what a case is about: `describe(param)` gives a text, or
// anything that streams into one.
template <class Describe> auto namedBy(Describe describe) {
    return [describe](const auto& info) {
        std::ostringstream text;
        text << describe(info.param);
        return caseName(info.index, text.str());
    };
}

} // namespace gondar::testing
