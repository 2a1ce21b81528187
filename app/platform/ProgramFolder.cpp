/*
 * Answers questions about folders by asking the system itself: it creates a probe file, resolves
 * paths, and reads the environment and the account database. The functions share no state. Text
 * passes between Qt and std::filesystem as UTF-16, so a name outside the local 8-bit encoding
 * survives the trip.
 */
#include "app/platform/ProgramFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif

namespace gondar::app::platform {
namespace {

std::filesystem::path pathOf(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

} // namespace

bool canCreateFilesIn(const std::filesystem::path& folder) {
    QTemporaryFile probe(QDir(QString::fromStdU16String(folder.u16string())).filePath(".gondar-XXXXXX"));
    return probe.open(); // removed again when the probe goes
}

bool makeOwnFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    // Parents come first, since create_directory makes one level only. The recursion ends at the
    // root, whose parent_path is the root itself.
    if (folder.has_parent_path() && folder.parent_path() != folder && !makeOwnFolder(folder.parent_path()))
        return false;
    // True only for a folder created here, so one that already existed keeps its permissions.
    if (std::filesystem::create_directory(folder, error))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    // Asks again rather than relying on create_directory, which also answers false when another
    // process made the folder in the meantime.
    return std::filesystem::is_directory(folder, error);
}

#if defined(Q_OS_UNIX)

bool isSystemProgramFolder(const std::filesystem::path& folder) {
    std::error_code unresolved;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, unresolved);
    if (unresolved) resolved = folder.lexically_normal();
    auto part = resolved.begin();
    // Compares whole path parts: "/usr/bin" gives "/", "usr", "bin" and matches, while "/usrdata"
    // does not.
    return part != resolved.end() && *part == "/" && ++part != resolved.end() && *part == "usr";
}

std::filesystem::path userDataFolder() {
    // Relative paths in these variables are to be ignored, as the XDG base directory rules say.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(dataHome)) return pathOf(dataHome);
    QString home = qEnvironmentVariable("HOME");
    // A missing or relative HOME falls back to the home folder in the account database.
    if (!QDir::isAbsolutePath(home)) {
        const passwd* account = ::getpwuid(::getuid());
        if (!account || !account->pw_dir || account->pw_dir[0] != '/') return {};
        home = QString::fromLocal8Bit(account->pw_dir);
    }
    return pathOf(home) / ".local" / "share";
}

#else

bool isSystemProgramFolder(const std::filesystem::path&) {
    return false;
} // the probe answers for Program Files

std::filesystem::path userDataFolder() {
    return pathOf(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

#endif

} // namespace gondar::app::platform
