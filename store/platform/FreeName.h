#pragma once
// Giving a finished file its name only where that name is free, so an existing file (or a link planted under the
// name) is never replaced nor followed.
#include <filesystem>

namespace gondar::store::platform {

// Moves `temporary` (a file in the same folder) to `target` when nothing has that name; false, leaving the
// temporary, when something does. Throws FileError for any other failure.
bool moveToFreeName(const std::filesystem::path& temporary, const std::filesystem::path& target);

} // namespace gondar::store::platform
