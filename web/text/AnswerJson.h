#pragma once
// The JSON of a service's answer, refused before parsing when it nests deeper than any honest answer does:
// copying, printing and freeing a parsed value walk it recursively, so a small answer of nested arrays would
// otherwise exhaust the stack or, printed indented, the memory.
#include <nlohmann/json.hpp>

#include <string_view>

namespace gondar::web {

// The deepest nesting of arrays and objects an answer may have. The CNPJ and CPF records are two or three levels
// deep, and the viewer's NF-e data has no reason to nest deeper than the invoice's own XML (under ten); 32 leaves
// room for all of them while every recursive walk of a parsed answer stays a few dozen calls deep.
inline constexpr std::size_t kMaxAnswerDepth = 32;

// The nesting depth of the arrays and objects of a JSON text, counted in one pass without recursion; brackets
// inside strings (escaped quotes included) do not count. The count stops as soon as it passes `limit`.
std::size_t jsonNestingDepth(std::string_view text, std::size_t limit);

// Throws std::runtime_error naming the service when the answer nests deeper than kMaxAnswerDepth.
void requireShallowJson(std::string_view answer, std::string_view service);

// The parsed answer of a service. Throws std::runtime_error naming the service when it nests too deep (checked
// before parsing) or is no JSON (with the answer's start, cleaned for a message).
nlohmann::ordered_json answerJson(std::string_view answer, std::string_view service);

} // namespace gondar::web
