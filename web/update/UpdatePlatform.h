#pragma once
// The operating-system calls of the self-update, in one place so that a port touches only this file.
#include <filesystem>
#include <string_view>

namespace gondar::web::platform {

#ifdef _WIN32
inline constexpr std::string_view kExecutableName = "Gondar.exe";
#else
inline constexpr std::string_view kExecutableName = "Gondar";
#endif

// Whether both files lie on one file system, so that a rename between them is a single atomic step.
bool sameFileSystem(const std::filesystem::path& first, const std::filesystem::path& second);

// Gives the file the execute permission wherever it has the read permission; false when it cannot be set.
bool makeExecutable(const std::filesystem::path& file);

// Puts `replacement` in the place of `replaced` in one atomic rename, keeping the replaced file as `backup`
// (overwritten when present), everything written through to the disk. False when it was not done; the caller
// has made the checks of a replacement first.
bool replaceWithBackup(const std::filesystem::path& replaced, const std::filesystem::path& replacement,
                       const std::filesystem::path& backup);

// Starts the executable as a process of its own that outlives this one; whether it started is not known.
void startDetached(const std::filesystem::path& executable);

} // namespace gondar::web::platform
