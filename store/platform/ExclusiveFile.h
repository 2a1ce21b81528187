#pragma once
// Files and folders created new under names no one held before: the creation never follows a planted link and
// never opens a file that was already there. The operating-system calls of the writers live here, so a port
// touches one place.
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace gondar::store::platform {

// The number of random letters in the names made here.
inline constexpr std::size_t kUniqueLetters = 8;

struct CreatedFile {
    std::FILE* stream = nullptr; // open for binary writing
    std::filesystem::path path;
};

// Creates a new, empty file `prefix` + kUniqueLetters random letters + `suffix` in `folder`, failing rather than
// opening anything that exists there (a link, dangling or not, included). On failure the stream is null and
// `error` says why.
CreatedFile createExclusive(const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix,
                            std::error_code& error);

// Writes the stream's bytes through to the disk and closes it; false when any of it failed.
bool closeDurably(std::FILE* stream);

// Creates a new folder `prefix` + random letters under the system's temporary folder that only this user can
// enter. Throws FileError.
std::filesystem::path createPrivateFolder(std::string_view prefix);

} // namespace gondar::store::platform
