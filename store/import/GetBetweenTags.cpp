/*
 * Finds both markers by plain search and copies out what lies between.
 */
#include "store/import/GetBetweenTags.h"

namespace gondar::store {

std::string getBetweenTags(std::string_view start, std::string_view stop, std::string_view text) {
    const auto begin = text.find(start);
    if (begin == std::string_view::npos) return {};
    const auto end = text.find(stop, begin);
    if (end == std::string_view::npos) return {};
    const auto contentStart = begin + start.size();
    // With start aba and stop ab in abaXab, end is 0 but contentStart is 3.
    if (end < contentStart) return {};
    return std::string(text.substr(contentStart, end - contentStart));
}

} // namespace gondar::store
