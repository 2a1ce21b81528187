/*
 * Creates its folder on demand and takes an empty path_ as the sign that there is nothing to
 * remove.
 */
#include "store/workspace/PrivateFolder.h"

#include "store/platform/ExclusiveFile.h"

#include <system_error>
#include <utility>

namespace gondar::store {

PrivateFolder::~PrivateFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored); // links inside are removed, not followed
}

// The exchange leaves the source's path_ empty, so only the new owner removes the folder.
PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : prefix_(std::move(other.prefix_)), path_(std::exchange(other.path_, {})) {}

const std::filesystem::path& PrivateFolder::path() {
    if (path_.empty()) path_ = platform::createPrivateFolder(prefix_);
    return path_;
}

} // namespace gondar::store
