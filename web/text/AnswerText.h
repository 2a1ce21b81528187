#pragma once
// A service's answer repeated in a message: only text that cannot steer a terminal or a log viewer.
#include <string>
#include <string_view>

namespace gondar::web {

// At most `characters` characters of an answer, fit to show or log: tabs and line breaks become spaces; other
// control characters (C0, DEL, C1, the line and paragraph separators, the bidirectional marks and overrides) and
// bytes that are not well-formed UTF-8 (truncated, overlong, surrogates, past U+10FFFF) are dropped.
std::string answerExcerpt(std::string_view answer, std::size_t characters);

} // namespace gondar::web
