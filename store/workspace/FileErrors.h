#pragma once
// File system failures carried as exceptions with a readable message.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace gondar::store {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void throwCannotCreate(const std::filesystem::path& file, const std::string& reason) {
    throw FileError("Não foi possível criar o arquivo \"" + file.string() + "\". " + reason);
}

[[noreturn]] inline void throwCannotCreate(const std::filesystem::path& file, const std::error_code& error) {
    throwCannotCreate(file, error.message());
}

// The reader's wording for a file it cannot open, kept the same here.
[[noreturn]] inline void throwCannotOpen(const std::filesystem::path& file, const std::error_code& error) {
    throw FileError("Cannot open file \"" + file.string() + "\". " + error.message());
}

} // namespace gondar::store
