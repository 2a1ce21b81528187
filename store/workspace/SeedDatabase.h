#pragma once
#include <filesystem>

namespace gondar::store {

// Creates the empty product database at `target` unless a file is already there. It is built beside the
// target under a temporary name and renamed into place, so a failed write never leaves a broken xml.db.
void writeSeedDatabase(const std::filesystem::path& target);

} // namespace gondar::store
