#include "store/platform/FreeName.h"

#include "store/workspace/FileErrors.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio> // renameat2
#include <fcntl.h>
#include <unistd.h>
#endif

namespace gondar::store::platform {
namespace {

[[noreturn]] void fail(const std::filesystem::path& target, int error) {
    throwCannotCreate(target, std::error_code(error, std::generic_category()));
}

#ifndef _WIN32
// Where the file system makes no links (a FAT stick, some shares): a new file, created only where nothing is,
// takes the bytes.
bool copyToFreeName(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    const int fd = ::open(target.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        fail(target, errno);
    }
    std::ifstream in(temporary, std::ios::binary);
    char buffer[1 << 16];
    bool written = true;
    while (written && in.read(buffer, sizeof buffer).gcount() > 0) {
        const char* at = buffer;
        for (std::streamsize left = in.gcount(); written && left > 0;) {
            const ssize_t n = ::write(fd, at, static_cast<std::size_t>(left));
            written = n > 0;
            at += n;
            left -= n;
        }
    }
    const int error = errno;
    ::close(fd);
    if (!written || in.bad()) {
        ::unlink(target.c_str());
        fail(target, written ? EIO : error);
    }
    ::unlink(temporary.c_str());
    return true;
}
#endif

} // namespace

bool moveToFreeName(const std::filesystem::path& temporary, const std::filesystem::path& target) {
#ifdef _WIN32
    // Without MOVEFILE_REPLACE_EXISTING the move fails for any name taken.
    if (MoveFileExW(temporary.c_str(), target.c_str(), 0)) return true;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
    throwCannotCreate(target, std::error_code(static_cast<int>(error), std::system_category()));
#else
    // Renaming without replacing fails for any name taken, a dangling link included, and never leaves a
    // half-written file; where the file system cannot (EINVAL), a link does the same in two steps.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (::link(temporary.c_str(), target.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK || errno == ENOSYS)
        return copyToFreeName(temporary, target);
    fail(target, errno);
#endif
}

} // namespace gondar::store::platform
