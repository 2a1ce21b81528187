#pragma once
// How NF-e text reaches the reader: as Windows-1252 characters, one byte each. A text whose XML declaration
// states UTF-8 is decoded from its bytes first; whatever the code page cannot hold never reaches a document.
#include <string>
#include <string_view>

namespace gondar::nfe {

// True when the first 50 characters, lower-cased, hold "encoding" with "utf-8" somewhere after it.
bool declaresUtf8(std::string_view ansiText);

// The text a load reads: a declared UTF-8 text is decoded from its bytes (malformed sequences become U+FFFD) and
// loses its first "<?...?>" declaration; any other text stays as it is. Either way the result is Windows-1252.
std::string decodeNfeText(std::string ansiText);

// The text a file load reads, from the file's bytes. A UTF-8 byte-order mark goes. A text that declares UTF-8 is
// decoded as decodeNfeText does (also when the declaration names it beyond the first 50 characters); one that
// declares no encoding at all is XML's default, UTF-8, and is decoded as such, without its declaration, when its
// bytes are valid UTF-8 (Windows-1252 text with accents practically never is, and stays as read).
std::string decodeNfeBytes(std::string bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points beyond U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// True when the text opens with an XML declaration that names an encoding.
bool declaresEncoding(std::string_view text);

// UTF-8 to Windows-1252 the way the system substitutes: a look-alike letter for the Latin letters the code page
// lacks ("ő" gives "o"), "?" for everything else it cannot hold and for malformed sequences.
std::string reduceToAnsi(std::string_view utf8);

// The Windows-1252 character the system puts for one code point: itself, a look-alike letter or "?"; what
// reduceToAnsi gives for the code point's UTF-8 form.
char ansiSubstitute(char32_t codePoint);

// Windows-1252 to UTF-8, copying plain ASCII as it is (the same bytes as text::cp1252ToUtf8).
std::string ansiToUtf8(std::string_view ansi);
void appendAnsiAsUtf8(std::string& out, std::string_view ansi);

} // namespace gondar::nfe
