/*
 * Installs a new executable over the old one and starts it, through POSIX calls, std::filesystem
 * and Qt. The old file gets its backup name before the rename, so a failure up to that point
 * leaves it in place.
 */
#include "web/update/UpdatePlatform.h"

#include <QProcess>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gondar::web::platform {
namespace {

// Flushes a file's data, or a folder's entries, to the disk; best effort.
void writeThrough(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool sameFileSystem(const std::filesystem::path& first, const std::filesystem::path& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev;
}

bool makeExecutable(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return false;
    // Shifting right by two moves each read bit onto its own execute bit: mode 0640 gives 0440,
    // then 0110, and the file ends as 0750.
    const mode_t readable = status.st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
    return ::chmod(file.c_str(), (status.st_mode & 07777) | (readable >> 2)) == 0;
}

bool replaceWithBackup(const std::filesystem::path& replaced, const std::filesystem::path& replacement,
                       const std::filesystem::path& backup) {
    std::error_code error;
    // The backup is a second name of the replaced file, so the executable's own name is never missing.
    std::filesystem::remove(backup, error);
    std::filesystem::create_hard_link(replaced, backup, error);
    // Reached when the link cannot be made, as on a file system without hard links; a successful
    // copy clears the error.
    if (error) std::filesystem::copy_file(replaced, backup, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return false;
    // The new contents go to the disk before the rename, or a crash could leave the executable's
    // name on incomplete data.
    writeThrough(replacement);
    std::filesystem::rename(replacement, replaced, error);
    writeThrough(replaced.parent_path());
    return !error;
}

void startDetached(const std::filesystem::path& executable) {
    QProcess::startDetached(QString::fromStdString(executable.string()), {},
                            QString::fromStdString(executable.parent_path().string()));
}

} // namespace gondar::web::platform
