#pragma once
// The checks a replacement of a file with a backup makes before it touches anything, each failure with the
// system's own text for it.
#include <filesystem>
#include <stdexcept>

namespace gondar::web {

class ReplacementError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Both files exist, the backup's folder exists, both files lie on one file system and are not the same file.
// Throws ReplacementError with "The specified file was not found", "The specified path was not found", "The
// source and destination paths must contain the same root drive" or "The source file is the same as the
// destination file".
void checkReplacement(const std::filesystem::path& replaced, const std::filesystem::path& replacement,
                      const std::filesystem::path& backup);

} // namespace gondar::web
