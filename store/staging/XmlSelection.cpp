/*
 * Prepares, fills and empties the staging folder through the file functions of StagingFiles.
 * Preparing and emptying turn exceptions into a returned message, while stage lets a failed copy
 * throw to its caller.
 */
#include "store/staging/XmlSelection.h"

#include "store/staging/StagingFiles.h"

namespace gondar::store {
namespace {

namespace fs = std::filesystem;

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // Gives false when the comparison fails, as with a target that does not exist yet, so stage
    // goes on to copy.
    return fs::equivalent(a, b, error);
}

} // namespace

std::optional<std::string> XmlSelection::prepare(bool emptyFirst) {
    try {
        fs::create_directories(workspace_.stagingFolder());
        if (emptyFirst) deleteStagedXmls(workspace_.stagingFolder());
    } catch (const std::exception& error) {
        return error.what();
    }
    return std::nullopt;
}

void XmlSelection::stage(const std::vector<std::string>& chosen) {
    const fs::path staging = workspace_.stagingFolder();
    for (const auto& file : chosen) {
        const fs::path source(file);
        const fs::path target = staging / source.filename();
        if (sameFile(source, target)) continue; // already staged: copying it onto itself would delete it
        try {
            // Makes room for the copy, which refuses an existing target. A read-only target
            // survives this, and the copy then throws "The specified file already exists".
            deleteFile(target);
        } catch (const std::exception&) {
            // The copy below reports what stands in the way.
        }
        copyWithoutOverwrite(source, staging);
    }
}

std::optional<std::string> XmlSelection::deleteStaged() {
    try {
        deleteStagedXmls(workspace_.stagingFolder());
    } catch (const std::exception& error) {
        return error.what();
    }
    return std::nullopt;
}

} // namespace gondar::store
