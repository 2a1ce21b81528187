#pragma once
// Starts a program as a user who cannot write a given folder, as a desktop user meets a program installed by the
// system. Permission bits do not stop the administrator, so under root the program runs as the unprivileged
// account `nobody` (setpriv), with the folder left owned by root; any other user runs it with the folder's write
// permissions taken away.
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace gondar::testing {

class Unprivileged {
public:
    // Why no such user can be had here; empty when one can.
    std::string unavailable() const {
        if (::geteuid() != 0) return {};
        if (QStandardPaths::findExecutable("setpriv").isEmpty()) return "setpriv not found (package util-linux)";
        if (!nobody()) return "no account named nobody";
        return {};
    }

    // Takes the folder out of the user's reach for writing (the administrator's case: it stays root's).
    void denyWriting(const std::filesystem::path& folder) const {
        if (::geteuid() != 0)
            std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
    }

    // Gives the user a folder of its own to write in (under root: hands it to `nobody`); false when it cannot.
    bool letWrite(const std::filesystem::path& folder) const {
        if (::geteuid() != 0) return true;
        const passwd* account = nobody();
        return account && ::chown(folder.c_str(), account->pw_uid, account->pw_gid) == 0;
    }

    // Starts `program` as that user.
    void start(QProcess& process, const std::filesystem::path& program, const QStringList& arguments = {}) const {
        const QString executable = QString::fromStdString(program.string());
        if (::geteuid() != 0) return process.start(executable, arguments);
        const passwd* account = nobody();
        process.start("setpriv",
                      QStringList{"--reuid=" + QString::number(account->pw_uid),
                                  "--regid=" + QString::number(account->pw_gid), "--clear-groups", "--", executable} +
                          arguments);
    }

private:
    static const passwd* nobody() { return ::getpwnam("nobody"); }
};

} // namespace gondar::testing
