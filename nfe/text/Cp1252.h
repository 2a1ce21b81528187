#pragma once
// Windows-1252, the fixed "ANSI code page" of Gondar on every platform.
#include <cstdint>
#include <string>
#include <string_view>

namespace gondar::text {

// The Unicode code point of one Windows-1252 byte (the five unassigned bytes map to themselves, as Windows does).
char32_t cp1252ToCodePoint(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int codePointToCp1252(char32_t codePoint);

// Windows-1252 bytes to UTF-8.
std::string cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252; characters outside the code page (and malformed sequences) become `replacement`.
std::string utf8ToCp1252(std::string_view utf8, char replacement = '?');

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

// Decodes one UTF-8 sequence at `pos`, advancing it; returns U+FFFD and advances one byte on a malformed sequence.
char32_t decodeUtf8(std::string_view utf8, std::size_t& pos);

} // namespace gondar::text
