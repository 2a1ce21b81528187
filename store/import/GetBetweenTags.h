#pragma once
#include <string>
#include <string_view>

namespace gondar::store {

// The text strictly between the first `start` marker and the first `stop` marker at or after it; empty when
// either is missing or the stop marker begins inside the start marker. Exact, case-sensitive.
std::string getBetweenTags(std::string_view start, std::string_view stop, std::string_view text);

} // namespace gondar::store
