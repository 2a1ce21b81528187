/*
 * Replaces a file by writing its new bytes to an exclusively created neighbour and renaming that
 * over it. The constructor clears leftovers and opens the stream, write() appends, and commit()
 * closes the stream durably before the rename. stream_ turns null once the file is closed or
 * discarded, which makes a later write() or commit() throw, and committed_ tells the destructor
 * whether the temporary still has to go.
 */
#include "store/workspace/AtomicFile.h"

#include "store/platform/ExclusiveFile.h"
#include "store/workspace/FileErrors.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace gondar::store {
namespace {

constexpr std::string_view kPartSuffix = ".part";

std::string temporaryPrefix(const std::filesystem::path& file) {
    return file.filename().string() + ".";
}

bool isStaleName(const std::string& name, const std::string& prefix) {
    if (name == prefix + "part" || name == prefix + "tmp") return true; // the fixed names of earlier versions
    // For nota.xml the prefix is "nota.xml." and a match is that prefix, kUniqueLetters characters
    // and ".part". The length check keeps out the temporaries of a file named nota.xml.old, which
    // share both prefix and suffix.
    return name.size() == prefix.size() + platform::kUniqueLetters + kPartSuffix.size() && name.starts_with(prefix) &&
           name.ends_with(kPartSuffix);
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// Callers set errno to 0 before the operation, so a zero here means no reason was given and the
// fallback is used.
std::error_code errnoOr(std::errc fallback) {
    return errno ? std::error_code(errno, std::generic_category()) : std::make_error_code(fallback);
}

} // namespace

void removeStaleTemporaries(const std::filesystem::path& file) {
    const std::string prefix = temporaryPrefix(file);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folderOf(file), error), end; !error && it != end; it.increment(error)) {
        if (!isStaleName(it->path().filename().string(), prefix)) continue;
        std::error_code ignored;
        // symlink_status looks at the link itself, so a link to a directory is still removed while
        // a real directory is skipped.
        if (it->symlink_status(ignored).type() == std::filesystem::file_type::directory) continue;
        std::filesystem::remove(it->path(), ignored); // unlinks a link itself, never what it points to
    }
}

AtomicFile::AtomicFile(std::filesystem::path file) : file_(std::move(file)) {
    removeStaleTemporaries(file_);
    std::error_code error;
    auto created = platform::createExclusive(folderOf(file_), temporaryPrefix(file_), kPartSuffix, error);
    if (!created.stream) throwCannotCreate(file_, error);
    stream_ = created.stream;
    temporary_ = std::move(created.path);
}

AtomicFile::~AtomicFile() {
    if (!committed_) discard();
}

void AtomicFile::discard() noexcept {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void AtomicFile::write(std::string_view bytes) {
    if (!stream_) throwCannotCreate(file_, std::make_error_code(std::errc::bad_file_descriptor));
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
        // The error is taken before discard(), whose fclose could change errno.
        const auto error = errnoOr(std::errc::io_error);
        discard();
        throwCannotCreate(file_, error);
    }
    size_ += bytes.size();
}

void AtomicFile::commit() {
    if (!stream_) throwCannotCreate(file_, std::make_error_code(std::errc::bad_file_descriptor));
    errno = 0;
    const bool closed = platform::closeDurably(stream_);
    // Nulled whatever the result, so that discard() does not close the stream again.
    stream_ = nullptr;
    if (!closed) {
        const auto error = errnoOr(std::errc::io_error);
        discard();
        throwCannotCreate(file_, error);
    }
    std::error_code error;
    std::filesystem::rename(temporary_, file_, error); // a link under the final name is replaced, not followed
    if (error) {
        discard();
        throwCannotCreate(file_, error);
    }
    committed_ = true;
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    AtomicFile out(file);
    out.write(bytes);
    out.commit();
}

} // namespace gondar::store
