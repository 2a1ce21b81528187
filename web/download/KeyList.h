#pragma once
// The key list: keys typed or pasted are added once, by their key characters.
#include "store/progress/Progress.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gondar::web {

inline constexpr std::size_t kKeyLength = 44;

// Whether a text being typed is long enough to be added as it changes: 44 characters or more.
bool completesKey(std::string_view typed);

// Appends the key a typed text holds (its digits, and the upper-case letters of an alphanumeric CNPJ) unless the
// list has it already, and says so through the progress: "Chave Add: " or "Já existe: " with the key, and a
// warning when a key of 44 characters fails its check digit. True when the key was appended.
bool addKey(std::vector<std::string>& keys, std::string_view typed, store::Progress& progress);

// Whether a key of 44 characters (digits, and upper-case letters in its CNPJ) ends with the check digit of the
// 43 before it.
bool hasValidCheckDigit(const std::string& key);

} // namespace gondar::web
