#pragma once
// File work of the staging folder: listing, deleting and copying the staged XML files.
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace gondar::store {

class StagingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Files matching "*.xml" (case ignored) in the order the directory listing gives them; none when the folder is
// missing. Hidden files are included.
std::vector<std::filesystem::path> listStagedXmls(const std::filesystem::path& folder);
// The same for "*.zip": staged zip files, whose XML entries the import unpacks first.
std::vector<std::filesystem::path> listStagedZips(const std::filesystem::path& folder);

// Deletes the staged XML and zip files in listing order; the first that cannot be deleted ends it with a
// StagingError. A file marked read-only is not deleted, as on the desktop where people mark files they want kept.
void deleteStagedXmls(const std::filesystem::path& folder);

// Deletes one file; a missing file is no error.
void deleteFile(const std::filesystem::path& file);

// Copies `source` into `folder` under its own name; never overwrites. Fails with "The specified file was not
// found", "The specified path was not found", "The specified file already exists", "The specified path is too
// long" or the system's message.
void copyWithoutOverwrite(const std::filesystem::path& source, const std::filesystem::path& folder);

} // namespace gondar::store
