/*
 * Lists, deletes and copies staged files. The two listings and the bulk deletion share listStaged,
 * so they agree on what is staged: entries that are not folders, matched by lowercased extension.
 * Deleting and copying report refusals as StagingError, while a listing that meets an error
 * returns what it had gathered.
 */
#include "store/staging/StagingFiles.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace gondar::store {
namespace {

namespace fs = std::filesystem;

std::string lowerExtension(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension;
}

// A status that cannot be read counts as not read-only, so a missing file goes on to fs::remove,
// which does not treat it as an error.
bool isReadOnly(const fs::path& file) {
    std::error_code error;
    const auto permissions = fs::status(file, error).permissions();
    return !error && (permissions & fs::perms::owner_write) == fs::perms::none;
}

constexpr std::size_t kMaxPath = PATH_MAX;

// The staged files whose extension is one of `extensions`, in listing order.
std::vector<fs::path> listStaged(const fs::path& folder, std::initializer_list<std::string_view> extensions) {
    std::vector<fs::path> files;
    std::error_code error;
    // A missing folder sets the error at construction, so the loop never runs and the list is
    // empty.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // An entry whose kind cannot be read (a link loop, no permission) stays listed: reading it then fails
        // at that file like any unreadable one, after the files before it.
        std::error_code kindError;
        const bool folderEntry = it->is_directory(kindError);
        const std::string extension = lowerExtension(it->path());
        const bool wanted = std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
        if (wanted && !folderEntry) files.push_back(it->path());
    }
    return files;
}

} // namespace

std::vector<fs::path> listStagedXmls(const fs::path& folder) {
    return listStaged(folder, {".xml"});
}

std::vector<fs::path> listStagedZips(const fs::path& folder) {
    return listStaged(folder, {".zip"});
}

void deleteFile(const fs::path& file) {
    // On POSIX systems removal depends on the folder's permissions, not the file's, so without
    // this check a read-only file could be deleted.
    if (isReadOnly(file)) throw StagingError("Acesso negado");
    std::error_code error;
    fs::remove(file, error);
    if (error) throw StagingError(error.message());
}

void deleteStagedXmls(const fs::path& folder) {
    // The list is complete before the first deletion, so the folder does not change under its
    // iterator.
    for (const auto& file : listStaged(folder, {".xml", ".zip"}))
        deleteFile(file);
}

void copyWithoutOverwrite(const fs::path& source, const fs::path& folder) {
    const fs::path target = folder / source.filename();
    // PATH_MAX counts the terminating null, hence >=: where it is 4096, the longest path accepted
    // has 4095 bytes.
    if (source.string().size() >= kMaxPath || target.string().size() >= kMaxPath)
        throw StagingError("The specified path is too long");
    std::error_code error;
    if (!fs::is_regular_file(source, error)) throw StagingError("The specified file was not found");
    if (!fs::is_directory(folder, error)) throw StagingError("The specified path was not found");
    if (fs::exists(target, error)) throw StagingError("The specified file already exists");
    // With no overwrite option, a target that appeared after the check above still gives an error
    // instead of being replaced.
    fs::copy_file(source, target, fs::copy_options::none, error);
    if (error) throw StagingError(error.message());
}

} // namespace gondar::store
