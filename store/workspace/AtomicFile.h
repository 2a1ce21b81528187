#pragma once
// Files written whole or not at all.
#include <filesystem>
#include <string_view>

namespace gondar::store {

// Writes the bytes to a temporary file beside `file` and renames it over `file`, so that a failure never leaves
// a partial file under the final name. Throws std::runtime_error with the system's reason.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace gondar::store
