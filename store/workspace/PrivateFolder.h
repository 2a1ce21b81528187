#pragma once
// A folder of the process's own under the system's temporary folder: made on first use with a name no one held,
// entered by this user only, and removed with what it holds when its owner goes.
#include <filesystem>
#include <string>

namespace gondar::store {

class PrivateFolder {
public:
    explicit PrivateFolder(std::string prefix) : prefix_(std::move(prefix)) {}
    ~PrivateFolder();
    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&&) = delete;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // Creates the folder on the first call. Throws FileError.
    const std::filesystem::path& path();

private:
    std::string prefix_;
    std::filesystem::path path_;
};

} // namespace gondar::store
