#pragma once
// Small text rules of the web operations.
#include <string>
#include <string_view>

namespace gondar::web {

// `ApenasNumerosStr`: the characters '0' to '9' of a text, in order.
std::string ApenasNumerosStr(std::string_view text);

// Leading and trailing blanks (spaces, tabs, line breaks) removed.
std::string trimmed(std::string_view text);

// `base` and `path` joined by one "/" (none added when the base already ends with one).
std::string joinUrl(std::string_view base, std::string_view path);

// `base` with the query key set to `value`, percent-encoded so that a typed "&" or space stays in the value.
std::string withQueryValue(std::string_view base, std::string_view key, std::string_view value);

// Line breaks of any kind as CR LF.
std::string withCrLf(std::string_view text);

// The number of characters of a UTF-8 text.
std::size_t characterCount(std::string_view utf8);

// At most `characters` characters of a UTF-8 text.
std::string firstCharacters(std::string_view utf8, std::size_t characters);

} // namespace gondar::web
