/*
 * Creates files and folders under random names, leaving the test for a taken name to the creating
 * call itself, so no other process can slip in between a check and the creation. Both creators
 * draw a name, try it, and draw again only when errno says EEXIST. A file's descriptor is then
 * wrapped in a stream, which the caller owns and can end with closeDurably.
 */
#include "store/platform/ExclusiveFile.h"

#include "store/workspace/FileErrors.h"

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gondar::store::platform {
namespace {

constexpr int kAttempts = 64;

std::string randomLetters() {
    static constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Made once per thread: making one probes the processor, which a virtual machine answers slowly, and a zip
    // of a thousand invoices asks for a thousand names.
    thread_local std::random_device random;
    // Both bounds are inclusive, hence the size minus one.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string letters;
    for (std::size_t i = 0; i < kUniqueLetters; ++i)
        letters += alphabet[pick(random)];
    return letters;
}

// Reads errno, so it must run before any other call that may overwrite it.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// A new file opened for writing, or -1 with errno set; EEXIST whenever anything has the name.
int openNew(const std::filesystem::path& path) {
#ifdef _WIN32
    int fd = -1;
    _wsopen_s(&fd, path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
              _S_IREAD | _S_IWRITE);
    return fd;
#else
    // The umask still narrows 0666, so the file gets the permissions of an ordinary new one.
    return ::open(path.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0666);
#endif
}

std::FILE* streamOf(int fd) {
#ifdef _WIN32
    return _fdopen(fd, "wb");
#else
    return ::fdopen(fd, "wb");
#endif
}

void closeDescriptor(int fd) {
#ifdef _WIN32
    _close(fd);
#else
    ::close(fd);
#endif
}

bool makeFolder(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wmkdir(path.c_str()) == 0; // the user's own temporary folder keeps others out
#else
    return ::mkdir(path.c_str(), 0700) == 0;
#endif
}

} // namespace

CreatedFile createExclusive(const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix,
                            std::error_code& error) {
    error.clear();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        auto path = folder / (std::string(prefix) + randomLetters() + std::string(suffix));
        const int fd = openNew(path);
        if (fd < 0) {
            // Another name only helps when this one is taken; a missing folder or a refused
            // permission would fail the same way on each attempt.
            if (errno == EEXIST) continue;
            error = lastError();
            return {};
        }
        std::FILE* stream = streamOf(fd);
        if (!stream) {
            // Saved before the cleanup, whose own calls may change errno. The file is already on
            // disk here, so it is removed as well.
            error = lastError();
            closeDescriptor(fd);
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            return {};
        }
        return {stream, std::move(path)};
    }
    error = std::make_error_code(std::errc::file_exists);
    return {};
}

bool closeDurably(std::FILE* stream) {
    // fflush only hands the buffer to the system, which the sync below then forces to disk; ferror
    // also catches a write that failed earlier.
    bool written = std::fflush(stream) == 0 && !std::ferror(stream);
#ifdef _WIN32
    written = written && _commit(_fileno(stream)) == 0;
#else
    written = written && ::fsync(::fileno(stream)) == 0;
#endif
    // fclose stands first so that the stream is closed even when an earlier step failed.
    return std::fclose(stream) == 0 && written;
}

std::filesystem::path createPrivateFolder(std::string_view prefix) {
    const auto parent = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        auto path = parent / (std::string(prefix) + randomLetters());
        if (makeFolder(path)) return path;
        if (errno != EEXIST) throwCannotCreate(path, lastError());
    }
    throwCannotCreate(parent / (std::string(prefix) + "*"), std::make_error_code(std::errc::file_exists));
}

} // namespace gondar::store::platform
