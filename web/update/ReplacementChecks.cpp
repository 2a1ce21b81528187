/*
 * Runs its checks in a fixed order, from existence to identity, and stops at the first that fails.
 */
#include "web/update/ReplacementChecks.h"

#include "web/update/UpdatePlatform.h"

namespace gondar::web {

void checkReplacement(const std::filesystem::path& replaced, const std::filesystem::path& replacement,
                      const std::filesystem::path& backup) {
    // The error_code overloads do not throw, so a failed existence query counts as a missing file
    // or folder and ends in ReplacementError.
    std::error_code error;
    if (!std::filesystem::exists(replacement, error) || !std::filesystem::exists(replaced, error))
        throw ReplacementError("The specified file was not found");
    // A backup named without a folder has an empty parent path and is refused here.
    if (!std::filesystem::is_directory(backup.parent_path(), error))
        throw ReplacementError("The specified path was not found");
    if (!platform::sameFileSystem(replacement, replaced))
        throw ReplacementError("The source and destination paths must contain the same root drive");
    if (std::filesystem::equivalent(replacement, replaced, error))
        throw ReplacementError("The source file is the same as the destination file");
}

} // namespace gondar::web
